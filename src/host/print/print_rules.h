// Ruled-line characters on the printed page, drawn as bars that join.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/console/ruled_shapes.h"
#include "host/print/print_job.h"
#include "host/print/print_layout.h"

namespace daxo {

// A filled rectangle on the page, in points from the top-left corner.
struct RuledBar {
    double x = 0, y = 0, width = 0, height = 0;
    Rule rule = Rule::Light;
    friend bool operator==(const RuledBar&, const RuledBar&) = default;
};

// The arms a character is printed with: the ruled lines of every style, and
// the pseudo style's "―" and "｜", drawn as the strokes they are so that
// they meet without gaps (its "・" stays a dot of the font).
std::optional<RuledArms> printedArms(std::uint16_t code);

double ruleThickness(Rule rule, const PageLayout& layout);

// The ruled lines of a page: arms that meet in a straight line become one bar,
// and a bar that ends at a joint reaches across the line it meets.
std::vector<RuledBar> ruledBars(const PrintPage& page, const PageLayout& layout);

}  // namespace daxo
