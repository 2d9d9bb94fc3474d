# Installs the build tree into a scratch DESTDIR under /usr and checks every file and its place.
# Arguments: BUILD_DIR, WORK_DIR, WINDOW (ON when the window program is built).
cmake_minimum_required(VERSION 3.21)
include(${CMAKE_CURRENT_LIST_DIR}/installed_files.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${WORK_DIR} ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed (${rc}):\n${out}")
endif()

# Exactly the expected files, all under /usr: nothing missing, no build tools or tests slipped in.
file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${WORK_DIR}/usr ${WORK_DIR}/*)
list(SORT found)
if(NOT found STREQUAL installed_files)
  string(REPLACE ";" "\n  " want "${installed_files}")
  string(REPLACE ";" "\n  " got "${found}")
  message(FATAL_ERROR "installed files differ.\nExpected:\n  ${want}\nFound:\n  ${got}")
endif()

set(usr ${WORK_DIR}/usr)

# The installed dump runs from anywhere, with the installed examples.
execute_process(
  COMMAND ${usr}/bin/notefall-dump --rows 3 --drums drums.txt loop.bin
  WORKING_DIRECTORY ${usr}/share/notefall/examples
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "installed notefall-dump failed (${rc}): ${err}")
endif()
string(REGEX MATCHALL "\n" lines "${out}")
list(LENGTH lines count)
if(NOT count EQUAL 4 OR NOT out MATCHES "^ PCM ")
  message(FATAL_ERROR "installed notefall-dump wrote unexpected rows:\n${out}")
endif()

if(WINDOW)
  # The entry as installed is what menus read.
  find_program(validate desktop-file-validate REQUIRED)
  execute_process(COMMAND ${validate} ${usr}/share/applications/notefall.desktop
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0 OR out MATCHES "error:|warning:")
    message(FATAL_ERROR "installed desktop entry is not valid:\n${out}")
  endif()

  # Each icon has its size, and keeps the palette of the 32x32 art: an enlargement that smoothed
  # would have blended new colours in and could not be stored as a colour map.
  find_program(file_command file REQUIRED)
  foreach(size ${icon_sizes})
    set(icon ${usr}/share/icons/hicolor/${size}x${size}/apps/notefall.png)
    execute_process(COMMAND ${file_command} -b ${icon} OUTPUT_VARIABLE kind)
    if(NOT kind MATCHES "^PNG image data, ${size} x ${size}, 8-bit colormap")
      message(FATAL_ERROR "icon ${size}x${size} is wrong: ${kind}")
    endif()
  endforeach()
endif()
