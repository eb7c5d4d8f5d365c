// The margin daxo --sheets prints under each sheet, saying which sheet it is,
// and the small answers of a compact key.  The sheets themselves are the
// game's, byte for byte; only what follows them is ours.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace daxo {

enum class SheetKind { Problem, Answer };

struct SheetLabel {
    int number = 0, count = 0;  // "No. 3 / 30"
    SheetKind kind = SheetKind::Problem;
};

// The sheet (its Shift-JIS lines and the form feed that ends it) with the
// title above it when there is one (UTF-8), and its margin under it, after
// one empty line: its number and kind, and on a problem sheet a date line and
// a score line.
// The answer sheet's empty lines at its end give way to the margin.
std::string withMargin(std::string_view sheet, const SheetLabel& label, std::string_view title);

// An answer sheet as the compact key shows it: its number over the triangle,
// without the heading, the name box and the empty lines at the end.
std::string compactAnswer(std::string_view sheet, int number);

// The printer's bytes cut into sheets, each handed on whole with its form feed.
class SheetCutter {
public:
    explicit SheetCutter(std::function<void(std::string_view sheet)> each) : each_(std::move(each)) {}
    void write(std::string_view bytes);

private:
    std::function<void(std::string_view)> each_;
    std::string pending_;
};

}  // namespace daxo
