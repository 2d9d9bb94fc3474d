# Installs the build tree into a scratch DESTDIR under /usr and checks every file and its place.
# Arguments: BUILD_DIR, WORK_DIR, SOURCE_DIR, VERSION, WINDOW (ON when the window program is built).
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

# Gzipped as Debian wants, each to its source's exact bytes: best compression (XFL 02), and no
# stored name nor time stamp (flags 00, MTIME 0), without which the package would not build
# reproducibly.
find_program(gzip_command gzip REQUIRED)
set(gzipped
  "share/man/man1/notefall-dump.1.gz=${SOURCE_DIR}/docs/man/notefall-dump.1"
  "share/doc/notefall/changelog.gz=${BUILD_DIR}/packaging/changelog")
if(WINDOW)
  list(APPEND gzipped "share/man/man1/notefall.1.gz=${SOURCE_DIR}/docs/man/notefall.1")
endif()
foreach(entry ${gzipped})
  string(REGEX REPLACE "=.*" "" path "${entry}")
  string(REGEX REPLACE "^[^=]*=" "" source "${entry}")
  file(READ ${usr}/${path} header LIMIT 9 HEX)
  if(NOT header STREQUAL "1f8b08000000000002")
    message(FATAL_ERROR "${path} is not gzip -9n output: its header is ${header}")
  endif()
  execute_process(COMMAND ${gzip_command} -dc ${usr}/${path} RESULT_VARIABLE rc OUTPUT_VARIABLE text)
  file(READ ${source} expected)
  if(NOT rc EQUAL 0 OR NOT text STREQUAL expected)
    message(FATAL_ERROR "${path} does not unpack to ${source} (${rc})")
  endif()
endforeach()

# A version bump must come with a changelog entry.
execute_process(COMMAND ${gzip_command} -dc ${usr}/share/doc/notefall/changelog.gz OUTPUT_VARIABLE changelog)
string(FIND "${changelog}" "notefall (${VERSION}) " at)
if(NOT at EQUAL 0)
  message(FATAL_ERROR "the changelog's latest entry is not version ${VERSION}:\n${changelog}")
endif()

if(WINDOW)
  # The metainfo with what it names in the tree: the desktop entry its launchable points to.
  find_program(appstreamcli appstreamcli REQUIRED)
  execute_process(COMMAND ${appstreamcli} validate-tree --no-net --strict ${WORK_DIR}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "appstreamcli refuses the installed tree (${rc}):\n${out}")
  endif()
  # Software centres search <provides> for commands: it names every installed program.
  file(READ ${usr}/share/metainfo/io.github.notefall.Notefall.metainfo.xml metainfo)
  string(REGEX MATCHALL "<binary>[^<]*</binary>" provided "${metainfo}")
  string(REGEX REPLACE "</?binary>" "" provided "${provided}")
  list(SORT provided)
  file(GLOB programs RELATIVE ${usr}/bin ${usr}/bin/*)
  list(SORT programs)
  if(NOT provided STREQUAL programs)
    message(FATAL_ERROR "the metainfo provides ${provided}, the install has ${programs}")
  endif()

  # The entry as installed is what menus read.
  find_program(validate desktop-file-validate REQUIRED)
  execute_process(COMMAND ${validate} ${usr}/share/applications/io.github.notefall.Notefall.desktop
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
