/*
 * Turns screen calls into console bytes and escape sequences and hands them to the host. All of it
 * passes through output, which also reports news to the waiting code, so a loop that draws does
 * not count as one where nothing happens.
 */
#include "platform/screen.h"

#include <array>
#include <string>

#include "platform/host.h"
#include "platform/text.h"
#include "platform/waiting.h"

namespace daxo {

namespace {

struct StyleCodes {
    std::string_view trueBackground;
    std::string_view reverseVideo;
};

// Indexed by Style.
constexpr std::array<StyleCodes, 19> StyleTable{{
    {"\x1b[7m", "\x1b[7m"},         {"\x1b[31m", "\x1b[31m"},       {"\x1b[32m", "\x1b[32m"},
    {"\x1b[33m", "\x1b[33m"},       {"\x1b[35m", "\x1b[35m"},       {"\x1b[36m", "\x1b[36m"},
    {"\x1b[1;37m", "\x1b[1;37m"},   {"\x1b[1;32m", "\x1b[1;32m"},   {"\x1b[1;33m", "\x1b[1;33m"},
    {"\x1b[1;35m", "\x1b[1;35m"},   {"\x1b[1;36m", "\x1b[1;36m"},   {"\x1b[41m", "\x1b[31;7m"},
    {"\x1b[42m", "\x1b[32;7m"},     {"\x1b[45m", "\x1b[35;7m"},     {"\x1b[1;47m", "\x1b[1;37;7m"},
    {"\x1b[1;41m", "\x1b[1;31;7m"}, {"\x1b[1;45m", "\x1b[1;35;7m"}, {"\x1b[1;43m", "\x1b[1;33;7m"},
    {"\x1b[1;46m", "\x1b[1;36;7m"},
}};

// Points at the caller's flag instead of copying it, so a changed setting takes effect at the next
// printStyled; the flag must outlive that use. While this is null, printStyled draws true
// backgrounds.
const std::uint16_t* colourMode = nullptr;

void output(std::string_view bytes) {
    waiting::news();
    host().write(bytes);
}

}  // namespace

std::string_view styleSequence(Style style, int reverseColourMode) {
    // The enum value is the index, so StyleTable must keep the order of Style: OnRed is 11 and
    // finds the twelfth entry.
    const StyleCodes& codes = StyleTable[static_cast<std::size_t>(style)];
    return reverseColourMode == 0 ? codes.reverseVideo : codes.trueBackground;
}

void useColourModeOf(const std::uint16_t& reverseColourMode) { colourMode = &reverseColourMode; }

void locate(int row, int column) { output("\x1b[" + numberToText(row) + ";" + numberToText(column) + "H"); }

void clearScreen() { output("\x1b[2J"); }

void printText(std::string_view text) { output(text); }

void printNumber(std::int32_t number) { output(numberToText(number)); }

void printSpaces(int count) {
    // A negative count must stop here, as the cast would make it a huge size.
    if (count > 0) output(std::string(static_cast<std::size_t>(count), ' '));
}

void newLine() { output("\r\n"); }

void beep() { output("\a"); }

void printStyled(Style style, std::string_view text) {
    std::string bytes(styleSequence(style, colourMode ? *colourMode : 1));
    bytes += text;
    // The reset clears every attribute, including any that were set before this call.
    bytes += "\x1b[0m";
    output(bytes);
}

void parkCursor() { locate(22, 1); }

}  // namespace daxo
