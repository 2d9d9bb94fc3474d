# The AppStream metainfo passes appstreamcli's validator and lists this version as its latest release.
# Arguments: METAINFO, the metainfo file as configured; VERSION, the project's version.
cmake_minimum_required(VERSION 3.21)
find_program(appstreamcli appstreamcli REQUIRED)
# --strict fails on warnings and info lines too; pedantic hints are printed and allowed.
execute_process(COMMAND ${appstreamcli} validate --no-net --strict --pedantic ${METAINFO}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
message(STATUS "appstreamcli validate:\n${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "appstreamcli refuses the metainfo (${rc})")
endif()

# A version bump must come with a release entry, or software centres show the old version.
file(READ ${METAINFO} text)
if(NOT text MATCHES "<releases>[ \n]*<release version=\"([^\"]*)\"")
  message(FATAL_ERROR "the metainfo has no release")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "the metainfo's latest release is ${CMAKE_MATCH_1}, the project is ${VERSION}")
endif()
