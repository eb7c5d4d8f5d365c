# The web page: the game compiled to WebAssembly with Emscripten (scripts/web.sh
# configures build-web/ with emcmake), behind the browser host of
# src/platform/host/web/.  The folder build-web/web/ then holds index.html,
# daxo.js and daxo.wasm and nothing else: the page needs no other file.
#
# In the native build, the browser host's pure pieces (the print page, the text
# copy of the screen) are a library of their own for the tests.
set(DAXO_WEB_DIR ${CMAKE_SOURCE_DIR}/src/platform/host/web)
set(DAXO_WEB_PURE ${DAXO_WEB_DIR}/print_page.cpp ${DAXO_WEB_DIR}/screen_text.cpp)

if(NOT EMSCRIPTEN)
  add_library(daxo_web_code STATIC ${DAXO_WEB_PURE})
  target_link_libraries(daxo_web_code PUBLIC daxo_host)
  function(daxo_link_web_tests)
    if(TARGET daxo_tests)
      target_link_libraries(daxo_tests PRIVATE daxo_web_code)
    endif()
  endfunction()
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL daxo_link_web_tests)
  return()
endif()

# Only what the page uses of the host; the terminal, the sound device and the
# print queue stay out.
set(DAXO_WEB_HOST_SOURCES virtual_console.cpp unicode_text.cpp fm_synth.cpp posix_files.cpp
  print_job.cpp print_layout.cpp print_rules.cpp ruled_shapes.cpp dos_keys.cpp pixel_screen.cpp glyph_font.cpp)
list(TRANSFORM DAXO_WEB_HOST_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/src/platform/host/)
set_target_properties(daxo_host PROPERTIES SOURCES "${DAXO_WEB_HOST_SOURCES}")
include(${CMAKE_CURRENT_LIST_DIR}/pixel_screen.cmake)
add_executable(daxo_web ${DAXO_WEB_PURE} ${DAXO_WEB_DIR}/browser_host.cpp ${CMAKE_SOURCE_DIR}/src/web_main.cpp)
target_link_libraries(daxo_web PRIVATE daxo_core daxo_pixel)
set(DAXO_WEB_OUT ${CMAKE_BINARY_DIR}/web)
set_target_properties(daxo_web PROPERTIES OUTPUT_NAME daxo SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${DAXO_WEB_OUT})
# The game's loops block; Asyncify lets each wait give the page back to the
# browser until input or the wait's end.  The page's script is put in front of
# the program's in daxo.js.
set(DAXO_WEB_PAGE_JS ${DAXO_WEB_DIR}/page.js)
target_link_options(daxo_web PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH -sTOTAL_STACK=1048576 "-sASYNCIFY_IMPORTS=[daxo_js_rest,daxo_js_store_files]"
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sINVOKE_RUN=0 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=callMain,FS,IDBFS,HEAPU8,UTF8ToString
  --pre-js ${DAXO_WEB_PAGE_JS})
set_property(TARGET daxo_web APPEND PROPERTY LINK_DEPENDS ${DAXO_WEB_PAGE_JS})
configure_file(${DAXO_WEB_DIR}/index.html ${DAXO_WEB_OUT}/index.html COPYONLY)
