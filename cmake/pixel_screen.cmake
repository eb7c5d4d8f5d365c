# The pixel screen shared by the hosts that draw the text screen themselves
# (the window, the browser page): the virtual console in 640 × 400 pixels,
# with the screen font built in.  The font table is made at build time from
# Debian's xfonts-shinonome (public domain), which the build therefore needs;
# the program needs no font at run time.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(DAXO_SHINONOME_DIR /usr/share/fonts/X11/misc CACHE PATH "Where xfonts-shinonome's PCF fonts are")
set(DAXO_GLYPH_FONTS ${DAXO_SHINONOME_DIR}/shnm8x16r.pcf.gz ${DAXO_SHINONOME_DIR}/shnmk16.pcf.gz)
foreach(font IN LISTS DAXO_GLYPH_FONTS)
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing: install Debian's xfonts-shinonome")
  endif()
endforeach()
set(DAXO_GLYPH_TABLE ${CMAKE_BINARY_DIR}/generated/glyph_table.inc)
add_custom_command(OUTPUT ${DAXO_GLYPH_TABLE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/gen_glyph_table.py ${DAXO_GLYPH_FONTS} ${DAXO_GLYPH_TABLE}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/gen_glyph_table.py ${DAXO_GLYPH_FONTS}
  COMMENT "Glyph table from xfonts-shinonome")

# Its sources leave daxo_host for daxo_pixel, so the terminal program carries
# neither the font nor the drawing.
set(DAXO_PIXEL_SOURCES pixel_screen.cpp glyph_font.cpp)
list(TRANSFORM DAXO_PIXEL_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/src/platform/host/)
get_target_property(host_sources daxo_host SOURCES)
list(REMOVE_ITEM host_sources ${DAXO_PIXEL_SOURCES})
set_target_properties(daxo_host PROPERTIES SOURCES "${host_sources}")
add_library(daxo_pixel STATIC ${DAXO_PIXEL_SOURCES} ${DAXO_GLYPH_TABLE})
target_include_directories(daxo_pixel PRIVATE ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(daxo_pixel PUBLIC daxo_host)
set_target_properties(daxo_pixel PROPERTIES POSITION_INDEPENDENT_CODE ON)
