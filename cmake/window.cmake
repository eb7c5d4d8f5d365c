# The host in a window of its own (SDL2: the screen in pixels, keys, the
# mouse, FM tones through SDL's audio), in the module daxo_window.so, loaded
# only when the program plays in a window.  Not in a browser build.
if(EMSCRIPTEN)
  return()
endif()
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
daxo_loadable_module(daxo_window window_module.cpp window_host.cpp window_keys.cpp sdl_fm_output.cpp)
target_link_libraries(daxo_window_code PUBLIC daxo_pixel PkgConfig::SDL2)

# The desktop entry and its icon, installed with the program.
include(GNUInstallDirs)
install(FILES ${CMAKE_SOURCE_DIR}/data/daxo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/daxo.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

# Waiting in the window beside the terminal (scripts/bench.sh; not part of the
# tests): it drives the window as the end-to-end tests do.
if(DAXO_TESTS)
  add_executable(daxo_window_bench tests/bench/window_bench.cpp tests/bench/pty_session.cpp tests/bench/screen_model.cpp)
  target_link_libraries(daxo_window_bench PRIVATE daxo_test_support util)
  add_dependencies(daxo_window_bench daxo daxo_window)
endif()
