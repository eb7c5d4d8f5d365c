// Any byte stream fed to the virtual console: the grid stays whole.
//
// The input is fed twice, once whole and once in pieces whose sizes come from
// the input itself, so that every parser state is also met at a feed boundary;
// both consoles must end up alike, cell for cell.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "common/sjis.h"
#include "host/console/virtual_console.h"

namespace daxo {
namespace {

[[noreturn]] void fail(const char* what, int row, int column) {
    std::fprintf(stderr, "virtual console: %s at row %d, column %d\n", what, row, column);
    std::abort();
}

void checkCursor(const VirtualConsole& console) {
    const int row = console.cursorRow(), column = console.cursorColumn();
    // Column 81 is the one place past the grid: the last column was written and the wrap is pending.
    if (row < 1 || row > VirtualConsole::Rows || column < 1 || column > VirtualConsole::Columns + 1)
        fail("cursor outside the grid", row, column);
}

void checkGrid(const VirtualConsole& console) {
    checkCursor(console);
    for (int r = 1; r <= VirtualConsole::Rows; ++r) {
        for (int c = 1; c <= VirtualConsole::Columns; ++c) {
            const Cell& cell = console.cell(r, c);
            const bool leadBefore = c > 1 && console.cell(r, c - 1).part == CellPart::Lead;
            if (leadBefore != (cell.part == CellPart::Trail)) fail("trail cell without its lead", r, c);
            if (cell.part == CellPart::Lead) {
                if (c == VirtualConsole::Columns) fail("lead cell in the last column", r, c);
                if (!isSjisLeadByte(cell.byte)) fail("lead cell holding a single byte", r, c);
            }
            if (cell.attributes.foreground > 7 || cell.attributes.background > 7)
                fail("colour out of range", r, c);
        }
    }
}

}  // namespace
}  // namespace daxo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using daxo::VirtualConsole;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    VirtualConsole whole;
    whole.feed(bytes);
    daxo::checkGrid(whole);

    VirtualConsole pieces;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = 1 + static_cast<unsigned char>(bytes[i]) % 7;
        pieces.feed(bytes.substr(i, n));
        daxo::checkCursor(pieces);
        i += n;
    }
    daxo::checkGrid(pieces);

    for (int r = 1; r <= VirtualConsole::Rows; ++r)
        for (int c = 1; c <= VirtualConsole::Columns; ++c)
            if (!(whole.cell(r, c) == pieces.cell(r, c))) daxo::fail("fed in pieces, a different cell", r, c);
    if (whole.cursorRow() != pieces.cursorRow() || whole.cursorColumn() != pieces.cursorColumn())
        daxo::fail("fed in pieces, a different cursor", pieces.cursorRow(), pieces.cursorColumn());
    if (whole.scrollCount() != pieces.scrollCount() || whole.bellCount() != pieces.bellCount() ||
        whole.clearCount() != pieces.clearCount())
        daxo::fail("fed in pieces, different counters", 0, 0);
    return 0;
}
