# The commands that run without the game's screen (daxo --sheets, daxo
# --history), the top folder of the stack beside the frame: like main.cpp they
# choose the host they run on, a host of their own without a terminal.
target_link_libraries(daxo_commands PUBLIC daxo_host)

# Their figures (scripts/bench.sh; not part of the tests).
add_executable(daxo_commands_bench tests/bench/commands_bench.cpp)
target_compile_definitions(daxo_commands_bench PRIVATE DAXO_BINARY="$<TARGET_FILE:daxo>")
add_dependencies(daxo_commands_bench daxo daxo_print)
