# Helpers of the golden checks: the script's own arguments, and a byte-for-byte comparison.
# Collects the arguments after "--" on the cmake -P command line.
function(script_args out)
  set(args "")
  set(seen OFF)
  math(EXPR last "${CMAKE_ARGC} - 1")
  foreach(i RANGE ${last})
    if(seen)
      list(APPEND args "${CMAKE_ARGV${i}}")
    elseif(CMAKE_ARGV${i} STREQUAL "--")
      set(seen ON)
    endif()
  endforeach()
  set(${out} "${args}" PARENT_SCOPE)
endfunction()

# Fails the test, with a unified diff when diff is at hand, unless the two files are equal.
function(expect_same_file expected actual)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${expected}" "${actual}"
                  RESULT_VARIABLE different)
  if(different)
    find_program(DIFF diff)
    if(DIFF)
      execute_process(COMMAND ${DIFF} -u "${expected}" "${actual}")
    endif()
    message(FATAL_ERROR "${actual} differs from ${expected}")
  endif()
endfunction()
