# Runs notefall-dump with the arguments after "--", writes its output to OUT and checks it
# against GOLDEN. With -DUPDATE=ON it writes GOLDEN instead, for a deliberate change.
include(${CMAKE_CURRENT_LIST_DIR}/golden_helpers.cmake)
script_args(args)

execute_process(COMMAND "${DUMP}" ${args} OUTPUT_FILE "${OUT}" ERROR_VARIABLE errors
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "notefall-dump ended with ${status}: ${errors}")
endif()
if(UPDATE)
  file(COPY_FILE "${OUT}" "${GOLDEN}")
else()
  expect_same_file("${GOLDEN}" "${OUT}")
endif()
