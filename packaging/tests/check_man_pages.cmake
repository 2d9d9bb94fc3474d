# The manual pages render without warnings and name every message their program can end with.
# Argument: SOURCE_DIR, the project's source folder.
cmake_minimum_required(VERSION 3.21)
find_program(man_command man REQUIRED)
find_program(groff_command groff REQUIRED)
set(pages ${SOURCE_DIR}/docs/man/notefall.1 ${SOURCE_DIR}/docs/man/notefall-dump.1)

foreach(page ${pages})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=80
                          ${man_command} --warnings -E UTF-8 -l ${page}
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "man warns about ${page} (${rc}):\n${err}")
  endif()
  execute_process(COMMAND ${groff_command} -ww -z -man ${page}
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "groff warns about ${page} (${rc}):\n${err}")
  endif()
endforeach()

# Message texts as the program holds them: every constant of the message list and of the words of
# the song errors (the first line of the bad-data messages, each reason, the pieces around a file
# name or flag byte) and the dump's own lines (usage, writing). Lines of a message are checked one
# by one.
function(read_messages file out_var)
  file(READ ${file} code)
  string(REGEX MATCHALL "k[A-Za-z0-9]+ =[ \n]*\"[^\"]*\"" defs "${code}")
  set(result)
  foreach(def ${defs})
    string(REGEX REPLACE "^(k[A-Za-z0-9]+) .*" "\\1" name "${def}")
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\"$" "\\1" text "${def}")
    list(APPEND result "${name}=${text}")
  endforeach()
  set(${out_var} ${result} PARENT_SCOPE)
endfunction()

read_messages(${SOURCE_DIR}/song/messages.h messages)
read_messages(${SOURCE_DIR}/song/messages.cpp words)
read_messages(${SOURCE_DIR}/app/dump_options.h usage)
read_messages(${SOURCE_DIR}/app/dump.cpp dump_lines)

# The dump never asks, never needs a dropped file and shows no title; the window has no usage
# line, writes no rows and plays a song of endless flags slowly instead of refusing it.
set(window_only kDropFile kDrumsMissing kUnknownTitle)
set(dump_only kDumpUsage kCantWrite kCantWriteSong kTooMuchWork)
set(notefall_texts ${messages} ${words})
set(dump_texts ${messages} ${words} ${usage} ${dump_lines})

function(check_page page texts skip)
  execute_process(COMMAND ${groff_command} -man -Tascii -rLL=300n -rHY=0 -P-cbou ${page}
                  OUTPUT_VARIABLE rendered)
  string(REGEX REPLACE "[ \t\n]+" " " rendered "${rendered}")
  set(checked 0)
  foreach(entry ${texts})
    string(REGEX REPLACE "=.*" "" name "${entry}")
    string(REGEX REPLACE "^[^=]*=" "" text "${entry}")
    if(name IN_LIST skip)
      continue()
    endif()
    string(REPLACE "\\r\\n" "|" text "${text}")
    string(REPLACE "\\n" "" text "${text}")
    string(REPLACE "|" ";" lines "${text}")
    foreach(line ${lines})
      string(STRIP "${line}" line)
      if(line STREQUAL "")
        continue()
      endif()
      string(FIND "${rendered}" "${line}" at)
      if(at EQUAL -1)
        message(FATAL_ERROR "${page} does not give the message text \"${line}\" (${name})")
      endif()
      math(EXPR checked "${checked} + 1")
    endforeach()
  endforeach()
  if(checked LESS 10)
    message(FATAL_ERROR "only ${checked} message texts found to check; is the message list still read?")
  endif()
endfunction()

check_page(${SOURCE_DIR}/docs/man/notefall.1 "${notefall_texts}" "${dump_only}")
check_page(${SOURCE_DIR}/docs/man/notefall-dump.1 "${dump_texts}" "${window_only}")
