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

# Most of a unit's compile time goes to the headers its file shares with the target's other
# files, so a target's files are compiled a few to a unit. Each stays a file of its own, included
# by a generated unit by its path below the checkout, found through the checkout's include folder
# every target has (a clone's build then hits the compiler cache another clone filled; units
# naming absolute paths would not). A file with compile settings of its own is compiled alone, and
# so is one whose file-local names (in an unnamed namespace, or static) would clash with a
# neighbour's: mark it with the source property SKIP_UNITY_BUILD_INCLUSION. With KEEP_PLACES such
# a file keeps its place in its unit's count, so that marking one changes no other unit.
# Call it once every source of the target is known.
function(orvan_batch_sources target size)
  cmake_parse_arguments(ARG "KEEP_PLACES" "" "" ${ARGN})
  if(size LESS 2)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(kept)
  set(batch)
  set(places 0)
  set(batches 0)
  # The generated units are sources too: a call for a target already split leaves it alone.
  set(seen)
  foreach(source IN LISTS sources)
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
    # A file added twice is compiled once, as the build does with any source list.
    if(path IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${path})
    set(alone FALSE)
    set(skipped FALSE)
    if(NOT path MATCHES "\\.cpp$" OR NOT path MATCHES "^${CMAKE_SOURCE_DIR}/" OR path MATCHES "^${CMAKE_BINARY_DIR}/")
      set(alone TRUE)
    else()
      foreach(property COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES OBJECT_DEPENDS GENERATED)
        get_source_file_property(value ${path} TARGET_DIRECTORY ${target} ${property})
        if(value)
          set(alone TRUE)
        endif()
      endforeach()
      get_source_file_property(skipped ${path} TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
      if(skipped)
        set(alone TRUE)
      endif()
    endif()
    if(alone)
      list(APPEND kept ${source})
      if(NOT (skipped AND ARG_KEEP_PLACES))
        continue()
      endif()
    else()
      list(APPEND batch ${path})
    endif()
    math(EXPR places "${places} + 1")
    if(places EQUAL size)
      _orvan_flush_batch(${target} ${batches} "${batch}" kept)
      math(EXPR batches "${batches} + 1")
      set(batch)
      set(places 0)
    endif()
  endforeach()
  _orvan_flush_batch(${target} ${batches} "${batch}" kept)
  set_property(TARGET ${target} PROPERTY SOURCES ${kept})
endfunction()

# Appends to the list kept_var the unit of the files, or the file itself when it is alone.
function(_orvan_flush_batch target index files kept_var)
  set(kept ${${kept_var}})
  list(LENGTH files count)
  if(count EQUAL 1)
    list(APPEND kept ${files})
  elseif(count GREATER 1)
    _orvan_write_batch(${target} ${index} unit "${files}")
    list(APPEND kept ${unit})
  endif()
  set(${kept_var} ${kept} PARENT_SCOPE)
endfunction()

function(_orvan_write_batch target index out_var files)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(what "source files")
  if(source_dir MATCHES "^${CMAKE_SOURCE_DIR}/tests(/|$)")
    set(what "test files")
  endif()
  set(content "// Generated by the build: ${what} compiled in one unit.\n")
  foreach(file IN LISTS files)
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${file})
    string(APPEND content "#include \"${relative}\"\n")
  endforeach()
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(unit ${binary_dir}/${target}_unit${index}.cpp)
  file(CONFIGURE OUTPUT ${unit} CONTENT "${content}" @ONLY)
  set(${out_var} ${unit} PARENT_SCOPE)
endfunction()
