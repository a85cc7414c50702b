# Fails when a procedure code or a launching menu command is written as a number outside the
# layout headers (records/*_layout.h) and the resource scripts (resources/): every other file
# names it, so that one analysis' facts are not copied into tables elsewhere. Run by the build:
# cmake -P with ORVAN_SOURCE_DIR set.
#
# The codes and commands are the numbers the layout headers give to constants named k...Code
# or k...Command. The program's sources, benchmarks and tools are checked (the tests state
# codes as a user passes them to orvan-run); comments after // are not.
cmake_policy(SET CMP0057 NEW)
file(GLOB layouts "${ORVAN_SOURCE_DIR}/records/*_layout.h")
set(codes "")
foreach(layout IN LISTS layouts)
  file(STRINGS "${layout}" lines REGEX "k[A-Za-z0-9_]*(Code|Command)[ \t]*=[ \t]*[0-9]+[ \t]*;")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "=[ \t]*([0-9]+)" ignored "${line}")
    if(CMAKE_MATCH_1 GREATER_EQUAL 1000)
      list(APPEND codes "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES codes)

set(checked "")
foreach(folder IN ITEMS adapters analysis bench calllayer commentary datasheet dbquery graphics kit modules
                        platform records samples shell tools)
  file(GLOB_RECURSE found "${ORVAN_SOURCE_DIR}/${folder}/*.h" "${ORVAN_SOURCE_DIR}/${folder}/*.cpp")
  list(APPEND checked ${found})
endforeach()
set(faults "")
foreach(file IN LISTS checked)
  file(RELATIVE_PATH name "${ORVAN_SOURCE_DIR}" "${file}")
  if(name MATCHES "^records/[^/]*_layout\\.h$")
    continue()
  endif()
  file(READ "${file}" text)
  string(REGEX REPLACE "//[^\n]*" "" text "${text}")
  # Whole tokens only: a number inside a name or a decimal fraction is no code.
  string(REGEX MATCHALL "[0-9A-Za-z_.]*[0-9][0-9][0-9][0-9][0-9A-Za-z_.]*" tokens "${text}")
  set(named "")
  foreach(token IN LISTS tokens)
    if(token MATCHES "^[1-9][0-9]+$" AND token IN_LIST codes AND NOT token IN_LIST named)
      list(APPEND named "${token}")
    endif()
  endforeach()
  if(named)
    string(REPLACE ";" ", " named "${named}")
    string(APPEND faults "\n  ${name}: ${named}")
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "Procedure codes or menu commands written as numbers (name them from records/*_layout.h):${faults}")
endif()
