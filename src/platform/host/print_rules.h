// Ruled-line characters, printed as drawn lines rather than as font glyphs, so
// that the frames of a sheet join up whatever font is at hand and whatever the
// codes outside JIS X 0208 (the OASYS and NEC styles) would show in it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/host/print_job.h"
#include "platform/host/print_layout.h"

namespace daxo {

enum class Rule : std::uint8_t { None, Light, Heavy };

// The arms of a ruled-line character, from the middle of its two columns to
// the edges of its cell.
struct RuledArms {
    Rule up = Rule::None, down = Rule::None, left = Rule::None, right = Rule::None;
};

std::optional<RuledArms> ruledArms(std::uint16_t code);

// A filled rectangle on the page, in points from the top-left corner.
struct RuledBar {
    double x = 0, y = 0, width = 0, height = 0;
    Rule rule = Rule::Light;
    friend bool operator==(const RuledBar&, const RuledBar&) = default;
};

double ruleThickness(Rule rule, const PageLayout& layout);

// The ruled lines of a page: arms that meet in a straight line become one bar,
// and a bar that ends at a joint reaches across the line it meets.
std::vector<RuledBar> ruledBars(const PrintPage& page, const PageLayout& layout);

}  // namespace daxo
