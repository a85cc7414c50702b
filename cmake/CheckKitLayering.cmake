# Fails when an include crosses a layer it must not (run by the build: cmake -P with
# ORVAN_SOURCE_DIR set):
# - a file under analysis/ includes a header of shell/;
# - a file of the analysis kit includes a Qt header, a header of the graphics engine (which brings
#   Qt with it; the kit reaches the engine through its context), of the data sheet (reached
#   through the context too) or of the program's analysis framework, or uses a Qt type;
# - a file under modules/ includes a Qt header or a project header outside what a module may
#   reach (docs/libraries.md): its own folders, the kit, the records, the platform, the resource
#   ids, the data sheet's exports for run sheets, saved columns, the data file's experiment and
#   the formula language and the Commentator's exports (module_headers), and the adapters in the
#   module framework alone. Never the program (analysis/, shell/, tools/), the grid control
#   (a dialog shows a grid through the platform's dialog grid) or the graphics engine (a graph
#   pane builds on the kit's graph builder).
cmake_policy(SET CMP0057 NEW) # IN_LIST
file(GLOB_RECURSE checked_files
  "${ORVAN_SOURCE_DIR}/analysis/*.h" "${ORVAN_SOURCE_DIR}/analysis/*.cpp"
  "${ORVAN_SOURCE_DIR}/kit/*.h" "${ORVAN_SOURCE_DIR}/kit/*.cpp"
  "${ORVAN_SOURCE_DIR}/modules/*.h" "${ORVAN_SOURCE_DIR}/modules/*.cpp")
set(module_folders modules kit records platform resources)
set(module_headers
  datasheet/data_access.h datasheet/column_exports.h datasheet/experiment_file.h datasheet/block_file.h
  datasheet/expression_exports.h datasheet/model_formulas.h datasheet/expression_dialog.h datasheet/data_file_open.h
  commentary/notarin.h)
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
    if(name MATCHES "^modules/")
      set(reached TRUE)
      if(line MATCHES "<Q[A-Za-z]*>|<Qt[A-Za-z]*/")
        set(reached FALSE)
      elseif(line MATCHES "\"([^\"/]+)/([^\"]+)\"")
        set(folder "${CMAKE_MATCH_1}")
        set(path "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
        if(NOT folder IN_LIST module_folders AND NOT path IN_LIST module_headers AND
           NOT (folder STREQUAL "adapters" AND name MATCHES "^modules/framework/"))
          set(reached FALSE)
        endif()
      endif()
      if(NOT reached)
        string(APPEND faults "\n  ${name}: ${line} (a module reaches only what docs/libraries.md lists)")
      endif()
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
