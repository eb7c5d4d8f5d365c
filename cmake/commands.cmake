# The commands that run without the game's screen (daxo --sheets): on top of
# the game's layers, beside the frame, with a host of their own.
file(GLOB DAXO_COMMAND_SOURCES CONFIGURE_DEPENDS src/commands/*.cpp)
add_library(daxo_commands STATIC ${DAXO_COMMAND_SOURCES})
target_link_libraries(daxo_commands PUBLIC daxo_host)
