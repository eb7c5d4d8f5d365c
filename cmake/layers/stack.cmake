# One static library per folder of DAXO_LAYERS, daxo_<folder>, linking the one
# below it; daxo_core, all of them; daxo_host, the real host on daxo_platform.
#
# A library exposes only its own folder's headers: each folder is reached
# through a directory of its own under the build tree
# (layers/<folder>/<folder> → src/<folder>), so an include of a folder above
# does not compile.  The platform's directory links its files one by one,
# leaving out host/, which only daxo_host exposes.

include(${CMAKE_CURRENT_LIST_DIR}/check.cmake)

# The include directory through which <folder> is reached.
function(daxo_layer_include_dir folder out)
  set(root ${CMAKE_BINARY_DIR}/layers/${folder})
  if(folder STREQUAL "platform")
    file(GLOB entries CONFIGURE_DEPENDS LIST_DIRECTORIES false ${CMAKE_SOURCE_DIR}/src/platform/*)
    file(REMOVE_RECURSE ${root})
    file(MAKE_DIRECTORY ${root}/platform)
    foreach(entry IN LISTS entries)
      get_filename_component(name ${entry} NAME)
      file(CREATE_LINK ${entry} ${root}/platform/${name} SYMBOLIC)
    endforeach()
  elseif(folder STREQUAL "host")
    file(MAKE_DIRECTORY ${root}/platform)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/platform/host ${root}/platform/host SYMBOLIC)
  else()
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

macro(daxo_layer_libraries)
  daxo_check_layer_includes("${CMAKE_SOURCE_DIR}" "${DAXO_LAYERS}")
  add_library(daxo_core INTERFACE)
  set(below "")
  foreach(folder IN LISTS DAXO_LAYERS)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
    add_library(daxo_${folder} STATIC ${sources})
    daxo_layer_include_dir(${folder} include_dir)
    target_include_directories(daxo_${folder} PUBLIC ${include_dir})
    if(below)
      target_link_libraries(daxo_${folder} PUBLIC daxo_${below})
    endif()
    # The loadable modules of the host link parts of it.
    set_target_properties(daxo_${folder} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_link_libraries(daxo_core INTERFACE daxo_${folder})
    set(below ${folder})
  endforeach()

  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/host/*.cpp)
  add_library(daxo_host STATIC ${sources})
  daxo_layer_include_dir(host include_dir)
  target_include_directories(daxo_host PUBLIC ${include_dir})
  target_link_libraries(daxo_host PUBLIC daxo_platform)
  set_target_properties(daxo_host PROPERTIES POSITION_INDEPENDENT_CODE ON)
endmacro()

# The same check as a test, so that an include added to a file already known fails too.
function(daxo_layer_check_test)
  string(REPLACE ";" "," layers "${DAXO_LAYERS}")
  add_test(NAME LayerStack.IncludesOnlyFoldersBelow
           COMMAND ${CMAKE_COMMAND} -DDAXO_SOURCE_DIR=${CMAKE_SOURCE_DIR} -DDAXO_LAYERS=${layers}
                   -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/check.cmake)
  set_tests_properties(LayerStack.IncludesOnlyFoldersBelow PROPERTIES LABELS unit)
endfunction()
