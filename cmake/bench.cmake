# The figures of the real binary in a pseudo-terminal of its own: idle CPU,
# key-to-screen latency, bytes per update, start-up, memory, a sheet batch
# (scripts/bench.sh; not part of the tests).
add_executable(daxo_bench tests/bench/daxo_bench.cpp tests/bench/pty_session.cpp tests/bench/screen_model.cpp)
target_include_directories(daxo_bench PRIVATE tests)
target_compile_definitions(daxo_bench PRIVATE DAXO_BINARY="$<TARGET_FILE:daxo>")
target_link_libraries(daxo_bench PRIVATE util)
add_dependencies(daxo_bench daxo)

# Waiting in the window beside the terminal: it drives the window as the
# end-to-end tests do.
if(DAXO_TESTS)
  add_executable(daxo_window_bench tests/bench/window_bench.cpp tests/bench/pty_session.cpp tests/bench/screen_model.cpp)
  target_link_libraries(daxo_window_bench PRIVATE daxo_test_support util)
  add_dependencies(daxo_window_bench daxo daxo_window)
  # The time practice takes to choose a row, in-process, beside a plain row.
  add_executable(daxo_practice_bench tests/bench/practice_bench.cpp)
  target_link_libraries(daxo_practice_bench PRIVATE daxo_test_support)
endif()
