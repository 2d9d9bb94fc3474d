# lintian finds no error in the Debian package that packaging.deb built.
# Argument: DEB_DIR, the folder holding that notefall_*.deb.
cmake_minimum_required(VERSION 3.21)
find_program(lintian lintian REQUIRED)
file(GLOB deb ${DEB_DIR}/notefall_*.deb)
if(NOT deb)
  message(FATAL_ERROR "no notefall_*.deb in ${DEB_DIR}")
endif()
# Warnings and info lines are printed for the log; errors fail. lintian's complaint about being run
# as root goes to standard error and is left out.
execute_process(COMMAND ${lintian} --display-info --no-tag-display-limit ${deb}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "lintian:\n${out}")
if(out MATCHES "(^|\n)E: ")
  message(FATAL_ERROR "lintian reports errors")
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lintian failed (${rc}):\n${err}")
endif()
