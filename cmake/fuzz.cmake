# libFuzzer targets, built only in a clang build of their own:
#   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DDAXO_FUZZ=ON -DDAXO_TESTS=OFF
#   ninja -C build-fuzz
# Each tests/fuzz/<target>_fuzz.cpp becomes build-fuzz/fuzz/<target>.
option(DAXO_FUZZ "Build the libFuzzer targets (clang only)" OFF)

if(DAXO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "DAXO_FUZZ needs clang (libFuzzer); set CMAKE_CXX_COMPILER=clang++-14")
  endif()
  if(DAXO_SANITIZE)
    message(FATAL_ERROR "DAXO_FUZZ brings its own sanitizers; leave DAXO_SANITIZE off")
  endif()

  # Everything a target reaches is instrumented for coverage and checked; an
  # undefined-behaviour finding stops the run as a crash does.
  set(DAXO_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
      -fno-omit-frame-pointer -g)
  get_property(parts GLOBAL PROPERTY DAXO_PART_TARGETS)
  foreach(part IN LISTS parts)
    get_target_property(type ${part} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      target_compile_options(${part} PRIVATE ${DAXO_FUZZ_FLAGS})
    endif()
  endforeach()
  # Whatever links the instrumented code (the program too) links the sanitizers' runtime.
  target_link_options(daxo_platform INTERFACE -fsanitize=address,undefined)

  add_library(daxo_fuzz_support STATIC ${CMAKE_SOURCE_DIR}/tests/support/test_host.cpp)
  target_include_directories(daxo_fuzz_support PUBLIC ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(daxo_fuzz_support PRIVATE ${DAXO_FUZZ_FLAGS})
  target_link_libraries(daxo_fuzz_support PUBLIC daxo_core daxo_host_terminal)

  add_custom_target(daxo_fuzzers)
  # A new target goes into this list (scripts/fuzz.sh runs every one built).
  foreach(name IN ITEMS cell_log config game_log key_decoder text virtual_console)
    add_executable(fuzz_${name} ${CMAKE_SOURCE_DIR}/tests/fuzz/${name}_fuzz.cpp)
    set_target_properties(fuzz_${name} PROPERTIES
      OUTPUT_NAME ${name} RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    target_compile_options(fuzz_${name} PRIVATE ${DAXO_FUZZ_FLAGS})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(fuzz_${name} PRIVATE daxo_fuzz_support)
    add_dependencies(daxo_fuzzers fuzz_${name})
  endforeach()
endif()
