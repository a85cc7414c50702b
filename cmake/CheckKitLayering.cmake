# Fails when an include crosses a layer it must not (run by the build: cmake -P with
# ORVAN_SOURCE_DIR set):
# - a file under analysis/ includes a header of shell/;
# - a file of the analysis kit includes a Qt header, a header of the graphics engine (which brings
#   Qt with it; the kit reaches the engine through its context), of the data sheet (reached
#   through the context too) or of the program's analysis framework, or uses a Qt type;
# - a file under modules/ includes a header of analysis/ (modules reach the program's analysis
#   code only through the kit), a Qt header, or the grid control of calllayer/ (a dialog shows a
#   grid through the platform's dialog grid).
file(GLOB_RECURSE checked_files
  "${ORVAN_SOURCE_DIR}/analysis/*.h" "${ORVAN_SOURCE_DIR}/analysis/*.cpp"
  "${ORVAN_SOURCE_DIR}/kit/*.h" "${ORVAN_SOURCE_DIR}/kit/*.cpp"
  "${ORVAN_SOURCE_DIR}/modules/*.h" "${ORVAN_SOURCE_DIR}/modules/*.cpp")
set(faults "")
foreach(file IN LISTS checked_files)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
  file(RELATIVE_PATH name "${ORVAN_SOURCE_DIR}" "${file}")
  foreach(line IN LISTS lines)
    if(name MATCHES "^analysis/" AND line MATCHES "[\"<]shell/")
      string(APPEND faults "\n  ${name}: ${line} (analysis/ includes no shell/ header)")
    endif()
    if(name MATCHES "^kit/" AND line MATCHES "<Q[A-Za-z]*>|<Qt[A-Za-z]*/|[\"<](graphics|datasheet|shell)/|[\"<]analysis/[a-z]+/")
      string(APPEND faults "\n  ${name}: ${line} (the kit includes no Qt, graphics engine, data sheet or program header)")
    endif()
    if(name MATCHES "^modules/" AND line MATCHES "<Q[A-Za-z]*>|<Qt[A-Za-z]*/|[\"<](analysis|calllayer|shell)/")
      string(APPEND faults "\n  ${name}: ${line} (a module includes no Qt, grid control or program analysis header)")
    endif()
  endforeach()
  if(name MATCHES "^kit/")
    file(READ "${file}" text)
    if(text MATCHES "[^A-Za-z_](Q(String|Object|Widget|Variant|List|Vector|Map|ByteArray|Point|Rect|Color|Font)|Qt::)")
      string(APPEND faults "\n  ${name}: uses ${CMAKE_MATCH_1} (the kit uses no Qt)")
    endif()
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "Layering broken:${faults}")
endif()
