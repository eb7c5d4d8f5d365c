# The figures of the commands that run without the game's screen (daxo
# --sheets, daxo --history; scripts/bench.sh, not part of the tests).
add_executable(daxo_commands_bench tests/bench/commands_bench.cpp)
target_compile_definitions(daxo_commands_bench PRIVATE DAXO_BINARY="$<TARGET_FILE:daxo>")
# The program brings its modules (the printing module draws the PDFs and charts).
add_dependencies(daxo_commands_bench daxo)
