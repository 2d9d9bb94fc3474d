# Runs the example generator into OUT and checks each named file against the one in EXPECTED.
include(${CMAKE_CURRENT_LIST_DIR}/golden_helpers.cmake)
script_args(files)

file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND "${GENERATOR}" "${OUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the generator failed: ${status}")
endif()
foreach(file IN LISTS files)
  expect_same_file("${EXPECTED}/${file}" "${OUT}/${file}")
endforeach()
