// The benchmark's own terminal: an 80 × 25 xterm-like screen fed with what the
// game writes to its pseudo-terminal, and the least number of bytes that turn
// one of its states into another.
//
// Character widths are the C library's (wcwidth in a UTF-8 locale), as a
// terminal that draws the East Asian ambiguous characters narrow has them;
// the renderer's tests keep a model of their own with a width table that can
// also draw them wide (see tests/host/model_terminal.h for why there are two).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace daxo::bench {

struct Attributes {
    std::uint8_t foreground = 9;  // 0 … 7, 9 the terminal's default
    std::uint8_t background = 9;
    bool bold = false;
    bool reverse = false;
    friend bool operator==(const Attributes&, const Attributes&) = default;
};

struct ScreenCell {
    char32_t ch = U' ';
    std::uint8_t width = 1;  // 2 for the left half of a wide character, 0 for its right half
    Attributes attributes;
    friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

struct ScreenState {
    static constexpr int Rows = 25, Columns = 80;
    std::array<ScreenCell, Rows * Columns> cells{};
    int row = 1, column = 1;
    Attributes attributes;  // what the next character is drawn with

    ScreenCell& at(int r, int c) { return cells[static_cast<std::size_t>((r - 1) * Columns + c - 1)]; }
    const ScreenCell& at(int r, int c) const {
        return cells[static_cast<std::size_t>((r - 1) * Columns + c - 1)];
    }
};

class ScreenModel {
public:
    ScreenModel();

    void feed(std::string_view bytes);
    const ScreenState& state() const { return state_; }

    // What the terminal answers (cursor position reports), to be written back.
    std::string takeReplies();

    // A row as UTF-8, the right halves of wide characters left out.
    std::string rowText(int row) const;
    // The column of the first cell of the row where `text` starts, or 0.
    int find(int row, std::string_view text) const;

    std::uint64_t bells() const { return bells_; }
    std::uint64_t clears() const { return clears_; }
    std::uint64_t unknownSequences() const { return unknown_; }
    bool modeSet(int privateMode) const { return modes_.count(privateMode) != 0; }

private:
    void print(char32_t u);
    void lineFeed();
    void scrollUp(int lines);
    void erase(int fromRow, int fromColumn, int toRow, int toColumn);
    void sequence(char final);
    void graphicRendition(const std::string& params);
    ScreenCell blank() const;

    ScreenState state_;
    bool pendingWrap_ = false;
    int top_ = 1, bottom_ = ScreenState::Rows;
    std::set<int> modes_;
    std::string replies_;
    std::uint64_t bells_ = 0, clears_ = 0, unknown_ = 0;

    enum class Mode { Ground, Escape, Csi, Osc } mode_ = Mode::Ground;
    std::string params_;
    char32_t code_ = 0;
    int continuation_ = 0;
};

// The least bytes that bring a terminal showing `before` to what `after`
// shows (a blank is a blank whatever its width and foreground): for every run
// of changed cells one cursor move (the shortest form from where the cursor
// stands), the attribute changes and the text, or an erase of a run of
// blanks; a scroll or a clear first where that costs less; the final cursor
// move; one byte per bell.
std::size_t leastUpdateBytes(const ScreenState& before, const ScreenState& after, std::uint64_t bells);

}  // namespace daxo::bench
