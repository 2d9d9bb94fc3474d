# The menu entry passes desktop-file-validate and says what the launcher needs.
# Argument: ENTRY, the desktop entry file.
cmake_minimum_required(VERSION 3.21)
find_program(validate desktop-file-validate REQUIRED)
execute_process(COMMAND ${validate} ${ENTRY} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
# Hints are advice only; errors and warnings are not allowed.
if(NOT rc EQUAL 0 OR out MATCHES "error:|warning:")
  message(FATAL_ERROR "desktop-file-validate refuses the entry:\n${out}")
endif()

file(READ ${ENTRY} text)
# StartupWMClass: the entry's name is the metainfo id, so docks need it to match the window to it.
# %f: one local file path, as one argument, the way the program takes its song; nothing when the
# launcher is started bare, which shows the drop message.
foreach(line
    "[Desktop Entry]" "Type=Application" "Name=Notefall" "Exec=notefall %f" "Icon=notefall"
    "Terminal=false" "StartupWMClass=notefall")
  string(FIND "${text}\n" "\n${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the entry lacks the line ${line}")
  endif()
endforeach()
# Apart, because a list would split it at its semicolons.
string(FIND "${text}" "\nCategories=AudioVideo;Audio;Viewer;\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the entry lacks Categories=AudioVideo;Audio;Viewer;")
endif()
if(NOT text MATCHES "\nComment=[^\n]+\n")
  message(FATAL_ERROR "the entry has no Comment")
endif()
string(REGEX MATCHALL "\nExec=" execs "${text}")
list(LENGTH execs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the entry must have exactly one Exec line")
endif()
