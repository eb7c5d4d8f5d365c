# The commands that run without the game's screen (daxo --sheets): on top of
# the game's layers, beside the frame, with a host of their own.
file(GLOB DAXO_COMMAND_SOURCES CONFIGURE_DEPENDS src/commands/*.cpp)
add_library(daxo_commands STATIC ${DAXO_COMMAND_SOURCES})
target_link_libraries(daxo_commands PUBLIC daxo_host)

# Their figures (scripts/bench.sh; not part of the tests).
add_executable(daxo_commands_bench tests/bench/commands_bench.cpp)
target_compile_definitions(daxo_commands_bench PRIVATE DAXO_BINARY="$<TARGET_FILE:daxo>")
add_dependencies(daxo_commands_bench daxo daxo_print)
