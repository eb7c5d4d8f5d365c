#include "host/terminal/colours.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace daxo {

namespace {

// Kept as the original had it: docs/faithful.md, "The colours are the console's".
// The 16 colours of the IBM CGA text screen (as the EGA and VGA keep them by
// default), the palette that the DOS console of PC/AT machines showed: the
// normal colours at two thirds, the bright ones with a third added, and the
// dark yellow turned brown.  In the order of the colour digits: black, red,
// green, yellow, blue, magenta, cyan, white.
constexpr std::uint32_t Palette[2][8] = {
    {0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA, 0x00AAAA, 0xAAAAAA},
    {0x555555, 0xFF5555, 0x55FF55, 0xFFFF55, 0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF},
};

struct Drawn {
    std::uint32_t foreground, background;
};

// Bright is a colour of the text, not a heavier font; reverse video swaps the two colours.
Drawn drawnColours(const CellAttributes& a) {
    Drawn d{Palette[a.bold ? 1 : 0][a.foreground & 7], Palette[0][a.background & 7]};
    if (a.reverse) std::swap(d.foreground, d.background);
    return d;
}

void appendRgb(std::string& out, std::string_view selector, std::uint32_t rgb) {
    out += selector;
    for (int shift : {16, 8, 0}) {
        out += ';';
        out += std::to_string(rgb >> shift & 0xFF);
    }
}

std::string foregroundCode(const CellAttributes& a) {
    return a.foreground == 7 ? "39" : "3" + std::to_string(a.foreground);
}
std::string backgroundCode(const CellAttributes& a) {
    return a.background == 0 ? "49" : "4" + std::to_string(a.background);
}

std::string joined(const std::vector<std::string>& parts) {
    std::string s;
    for (const std::string& p : parts) s += (s.empty() ? "" : ";") + p;
    return s;
}

// The changes one by one, or a reset and what differs from the default.
void changeSixteen(std::string& out, const CellAttributes& current, const CellAttributes& target) {
    std::vector<std::string> stepwise, reset{"0"};
    if (current.bold != target.bold) stepwise.push_back(target.bold ? "1" : "22");
    if (current.reverse != target.reverse) stepwise.push_back(target.reverse ? "7" : "27");
    if (current.foreground != target.foreground) stepwise.push_back(foregroundCode(target));
    if (current.background != target.background) stepwise.push_back(backgroundCode(target));
    if (target.bold) reset.push_back("1");
    if (target.reverse) reset.push_back("7");
    if (target.foreground != 7) reset.push_back(foregroundCode(target));
    if (target.background != 0) reset.push_back(backgroundCode(target));
    std::string a = joined(stepwise), b = joined(reset);
    out += "\x1b[";
    out += b.size() <= a.size() ? b : a;
    out += 'm';
}

// Only the colours that change; the terminal holds nothing else of ours.
void changeDirect(std::string& out, const CellAttributes& current, const CellAttributes& target) {
    const Drawn from = drawnColours(current), to = drawnColours(target);
    if (from.foreground == to.foreground && from.background == to.background) return;
    out += "\x1b[";
    if (from.foreground != to.foreground) appendRgb(out, "38;2", to.foreground);
    if (from.foreground != to.foreground && from.background != to.background) out += ';';
    if (from.background != to.background) appendRgb(out, "48;2", to.background);
    out += 'm';
}

}  // namespace

ColourDepth colourDepthFor(const char* colourTerm, const char* daxoColours) {
    const std::string_view chosen = daxoColours ? daxoColours : "";
    if (chosen == "16") return ColourDepth::Sixteen;
    if (chosen == "24bit") return ColourDepth::Direct;
    const std::string_view said = colourTerm ? colourTerm : "";
    return said == "truecolor" || said == "24bit" ? ColourDepth::Direct : ColourDepth::Sixteen;
}

std::string resetAttributes(ColourDepth depth) {
    std::string out = "\x1b[0m";
    if (depth == ColourDepth::Direct) {
        const Drawn d = drawnColours(CellAttributes{});
        out = "\x1b[0;";
        appendRgb(out, "38;2", d.foreground);
        appendRgb(out, ";48;2", d.background);
        out += 'm';
    }
    return out;
}

void changeAttributes(std::string& out, CellAttributes& current, const CellAttributes& target,
                      ColourDepth depth) {
    if (current == target) return;
    if (depth == ColourDepth::Direct)
        changeDirect(out, current, target);
    else
        changeSixteen(out, current, target);
    current = target;
}

}  // namespace daxo
