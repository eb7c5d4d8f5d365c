# FM tones: PortAudio for the sound device; on Linux also ALSA, whose error
# reports are silenced so that none of them lands on the game's screen.  The
# device is in the module daxo_sound.so, loaded at the first tone.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PORTAUDIO REQUIRED IMPORTED_TARGET portaudio-2.0)
daxo_loadable_module(daxo_sound sound_module.cpp fm_device.cpp)
target_link_libraries(daxo_sound_code PUBLIC PkgConfig::PORTAUDIO)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
  target_link_libraries(daxo_sound_code PUBLIC PkgConfig::ALSA)
  target_compile_definitions(daxo_sound_code PRIVATE DAXO_HAVE_ALSA)
endif()

# The latency and idle-cost figures of the sound path (not part of the tests).
add_executable(daxo_fm_bench tests/bench/fm_bench.cpp)
target_link_libraries(daxo_fm_bench PRIVATE daxo_sound_code)
