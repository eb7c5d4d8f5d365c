// The ruled-line characters of the line styles (JIS, OASYS, NEC) as the shapes
// they draw: the printer and the pixel screen draw them as lines rather than
// as font glyphs, so that frames join up whatever the codes outside JIS X 0208
// (the OASYS and NEC styles) would show in a font.
#pragma once

#include <cstdint>
#include <optional>

namespace daxo {

enum class Rule : std::uint8_t { None, Light, Heavy };

// The arms of a ruled-line character, from the middle of its two columns to
// the edges of its cell.
struct RuledArms {
    Rule up = Rule::None, down = Rule::None, left = Rule::None, right = Rule::None;
    friend bool operator==(const RuledArms&, const RuledArms&) = default;
};

// The arms of a double-byte code; none for a code that is not a ruled line.
std::optional<RuledArms> ruledArms(std::uint16_t code);

}  // namespace daxo
