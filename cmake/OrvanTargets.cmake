# Helpers that give every library, plug-in and test of the tree the same shape.

# A shared library of the program (bin/../lib).
function(orvan_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC records ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${ORVAN_LIB_DIR}
    INSTALL_RPATH "$ORIGIN")
endfunction()

# A plug-in loaded by file name: lib/orvan/modules/<lower-case name>.so.
# Built with -fno-gnu-unique so that dlclose really unloads it.
function(orvan_add_plugin name)
  cmake_parse_arguments(ARG "" "OUTPUT_DIRECTORY" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_OUTPUT_DIRECTORY)
    set(ARG_OUTPUT_DIRECTORY ${ORVAN_MODULE_OUTPUT_DIR})
  endif()
  string(TOLOWER ${name} file_name)
  add_library(${name} MODULE ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE records ${ARG_LIBS})
  target_compile_options(${name} PRIVATE -fno-gnu-unique)
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${file_name}
    LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIRECTORY}
    INSTALL_RPATH "$ORIGIN/../..;${ORVAN_LIB_DIR}")
endfunction()

# A resource module: the folder's scripts are copied to share/orvan/resources/<NAME>.
function(orvan_add_resource_module module_name)
  file(GLOB_RECURSE scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.rc ${CMAKE_CURRENT_SOURCE_DIR}/*.rch
       ${CMAKE_CURRENT_SOURCE_DIR}/*.bmp ${CMAKE_CURRENT_SOURCE_DIR}/*.cur ${CMAKE_CURRENT_SOURCE_DIR}/*.ico)
  set(outputs)
  foreach(script ${scripts})
    file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${script})
    set(out ${ORVAN_RESOURCE_OUTPUT_DIR}/${module_name}/${rel})
    add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${script} ${out}
                       DEPENDS ${script} VERBATIM)
    list(APPEND outputs ${out})
  endforeach()
  add_custom_target(resources_${module_name} ALL DEPENDS ${outputs})
endfunction()
