# FM tones: PortAudio for the sound device; on Linux also ALSA, whose error
# reports are silenced so that none of them lands on the game's screen.  The
# device is in the module daxo_sound.so, loaded at the first tone.  Without
# PortAudio (or with DAXO_SOUND off) there is no module and the tones are
# silent, as without a sound device.
option(DAXO_SOUND "Build the sound module (FM tones through PortAudio)" ON)
set(DAXO_SOUND_MISSING "")
if(NOT DAXO_SOUND)
  set(DAXO_SOUND_MISSING "DAXO_SOUND is off")
else()
  find_package(PkgConfig)
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(PORTAUDIO QUIET IMPORTED_TARGET portaudio-2.0)
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
      pkg_check_modules(ALSA QUIET IMPORTED_TARGET alsa)
    endif()
  endif()
  if(NOT PORTAUDIO_FOUND)
    set(DAXO_SOUND_MISSING "no PortAudio (portaudio-2.0 for pkg-config)")
  elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT ALSA_FOUND)
    set(DAXO_SOUND_MISSING "no ALSA (alsa for pkg-config)")
  endif()
endif()

if(DAXO_SOUND_MISSING)
  daxo_loadable_module(daxo_sound sound_module.cpp fm_device.cpp LEFT_OUT "${DAXO_SOUND_MISSING}, so the tones are silent")
else()
  daxo_loadable_module(daxo_sound sound_module.cpp fm_device.cpp)
  target_link_libraries(daxo_sound_code PUBLIC PkgConfig::PORTAUDIO)
  if(ALSA_FOUND)
    target_link_libraries(daxo_sound_code PUBLIC PkgConfig::ALSA)
    target_compile_definitions(daxo_sound_code PRIVATE DAXO_HAVE_ALSA)
  endif()
endif()

# The latency and idle-cost figures of the sound path (not part of the tests).
if(TARGET daxo_sound_code)
  add_executable(daxo_fm_bench tests/bench/fm_bench.cpp)
  target_link_libraries(daxo_fm_bench PRIVATE daxo_sound_code)
endif()
