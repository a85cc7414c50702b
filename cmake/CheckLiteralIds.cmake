# Fails when a module file writes a string or dialog control id as a number: each names it from
# its resource module's id header (resources/<MODULE>/<module>_ids.h, which holds the shared ids
# of resources/common/analysis_ids.h too). Run by the build: cmake -P with ORVAN_SOURCE_DIR set.
#
# Refused in modules/ (comments after // are not read):
#   - a number in the id handed to LoadResString;
#   - a number as the control of the dialog exchange (the Exchange...Field routines,
#     exchangeChecked, dx.check, dx.radio, dx.text);
#   - an integer constant whose value is a string id of the folder's resource module (the module
#     its binding, ORVAN_MODULE_BINDING, names) or of resources/common.
# Files listed in `pending` are not read yet; the list only shrinks.
cmake_policy(SET CMP0057 NEW)
set(pending
  modules/framework/messages.h
  modules/framework/transform_data_dialog.cpp
  )

# The string ids of the scripts in a resource folder: the lines of its string tables.
function(string_ids_of folder out)
  file(GLOB scripts "${folder}/*.rc")
  set(ids "")
  foreach(script IN LISTS scripts)
    file(STRINGS "${script}" lines REGEX "^[ \t]*[0-9]+[ \t]*,?[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "^[ \t]*([0-9]+)" ignored "${line}")
      if(CMAKE_MATCH_1 GREATER_EQUAL 100)
        list(APPEND ids "${CMAKE_MATCH_1}")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES ids)
  set(${out} "${ids}" PARENT_SCOPE)
endfunction()

# The numbers of at least three digits standing alone in a text.
function(numbers_in text out)
  string(REGEX MATCHALL "[0-9A-Za-z_.]*[0-9][0-9][0-9][0-9A-Za-z_.]*" tokens "${text}")
  set(found "")
  foreach(token IN LISTS tokens)
    if(token MATCHES "^[1-9][0-9]+$")
      list(APPEND found "${token}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

string_ids_of("${ORVAN_SOURCE_DIR}/resources/common" common_ids)
set(faults "")
file(GLOB folders LIST_DIRECTORIES true "${ORVAN_SOURCE_DIR}/modules/*")
foreach(folder IN LISTS folders)
  if(NOT IS_DIRECTORY "${folder}")
    continue()
  endif()
  file(GLOB_RECURSE sources "${folder}/*.h" "${folder}/*.cpp")
  set(module_ids "${common_ids}")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" bindings REGEX "^ORVAN_MODULE_BINDING[A-Z_]*\\(.*\"[A-Z]+\"")
    foreach(binding IN LISTS bindings)
      string(REGEX MATCH "\"([A-Z]+)\"" ignored "${binding}")
      string_ids_of("${ORVAN_SOURCE_DIR}/resources/${CMAKE_MATCH_1}" own_ids)
      list(APPEND module_ids ${own_ids})
    endforeach()
  endforeach()
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH name "${ORVAN_SOURCE_DIR}" "${source}")
    if(name IN_LIST pending)
      continue()
    endif()
    file(READ "${source}" text)
    # A semicolon separates the items of a CMake list: stand @ in for it.
    string(REPLACE ";" "@" text "${text}")
    string(REGEX REPLACE "//[^\n]*" "" text "${text}")
    string(REGEX REPLACE "\"([^\"\\\\\n]|\\\\.)*\"" "\"\"" text "${text}")
    set(named "")
    # The id LoadResString is handed (one level of parentheses inside it).
    string(REGEX MATCHALL "LoadResString\\(([^()@]|\\([^()@]*\\))*\\)" calls "${text}")
    foreach(call IN LISTS calls)
      numbers_in("${call}" numbers)
      if(numbers)
        list(APPEND named "string ${numbers}")
      endif()
    endforeach()
    # The control the dialog exchange is handed.
    string(REGEX MATCHALL
           "(Exchange(Double|Int|UInt)Field|ExchangeOptionalDouble|exchangeChecked)\\([ \t\n]*[A-Za-z_]+,[ \t\n]*[0-9]+|dx\\.(check|radio|text)\\([ \t\n]*[0-9]+"
           calls "${text}")
    foreach(call IN LISTS calls)
      string(REGEX MATCH "[0-9]+$" number "${call}")
      list(APPEND named "control ${number}")
    endforeach()
    # Integer constants holding a string id.
    string(REGEX MATCHALL "(int|StringId)[ \t]+k[A-Za-z0-9_]*[ \t]*(=[ \t]*[0-9]+[ \t]*[@\n]|{[ \t]*[0-9]+[ \t]*})" constants "${text}")
    foreach(constant IN LISTS constants)
      string(REGEX MATCH "([0-9]+)[ \t]*[@}\n]$" ignored "${constant}")
      if(CMAKE_MATCH_1 IN_LIST module_ids)
        list(APPEND named "constant ${CMAKE_MATCH_1}")
      endif()
    endforeach()
    if(named)
      list(REMOVE_DUPLICATES named)
      string(REPLACE ";" ", " named "${named}")
      string(APPEND faults "\n  ${name}: ${named}")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "String or control ids written as numbers (name them from the module's id header under resources/):${faults}")
endif()
