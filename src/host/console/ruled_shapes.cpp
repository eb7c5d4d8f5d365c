#include "host/console/ruled_shapes.h"

namespace daxo {

namespace {

constexpr Rule O = Rule::None, L = Rule::Light, H = Rule::Heavy;

struct RuledShape {
    RuledArms arms;                 // up, down, left, right
    std::uint16_t jis, oasys, nec;  // 0: the style has no code for the shape
};

// The shapes every ruled style of the sheets has, then the rest of the JIS
// box-drawing row.  OASYS 8781–8783 are NEC's 〟№℡ in other tables; the game
// never shows those, so here they are the goal lines.
constexpr RuledShape RuledShapes[] = {
    {{O, O, L, L}, 0x849F, 0x86E3, 0x86A2},  // ─
    {{L, L, O, O}, 0x84A0, 0x86E4, 0x86A4},  // │
    {{O, L, O, L}, 0x84A1, 0x86DF, 0x86AE},  // ┌
    {{O, L, L, O}, 0x84A2, 0x86E0, 0x86B2},  // ┐
    {{L, O, L, O}, 0x84A3, 0x86E2, 0x86BA},  // ┘
    {{L, O, O, L}, 0x84A4, 0x86E1, 0x86B6},  // └
    {{O, L, L, L}, 0x84A6, 0x86E7, 0x86CE},  // ┬
    {{L, O, L, L}, 0x84A8, 0x86E5, 0x86D6},  // ┴
    {{O, O, H, H}, 0x84AA, 0x8681, 0x86A3},  // ━
    {{H, H, O, O}, 0x84AB, 0x8781, 0x86A5},  // ┃
    {{H, O, H, O}, 0x84AE, 0x8783, 0x86BD},  // ┛
    {{H, O, O, H}, 0x84AF, 0x8782, 0x86B9},  // ┗
    {{O, H, L, L}, 0x84BB, 0x8688, 0x86D2},  // ┰
    {{L, L, O, L}, 0x84A5, 0, 0},            // ├
    {{L, L, L, O}, 0x84A7, 0, 0},            // ┤
    {{L, L, L, L}, 0x84A9, 0, 0},            // ┼
    {{O, H, O, H}, 0x84AC, 0, 0},            // ┏
    {{O, H, H, O}, 0x84AD, 0, 0},            // ┓
    {{H, H, O, H}, 0x84B0, 0, 0},            // ┣
    {{O, H, H, H}, 0x84B1, 0, 0},            // ┳
    {{H, H, H, O}, 0x84B2, 0, 0},            // ┫
    {{H, O, H, H}, 0x84B3, 0, 0},            // ┻
    {{H, H, H, H}, 0x84B4, 0, 0},            // ╋
    {{H, H, O, L}, 0x84B5, 0, 0},            // ┠
    {{O, L, H, H}, 0x84B6, 0, 0},            // ┯
    {{H, H, L, O}, 0x84B7, 0, 0},            // ┨
    {{L, O, H, H}, 0x84B8, 0, 0},            // ┷
    {{L, L, H, H}, 0x84B9, 0, 0},            // ┿
    {{L, L, O, H}, 0x84BA, 0, 0},            // ┝
    {{L, L, H, O}, 0x84BC, 0, 0},            // ┥
    {{H, O, L, L}, 0x84BD, 0, 0},            // ┸
    {{H, H, L, L}, 0x84BE, 0, 0},            // ╂
};

}  // namespace

std::optional<RuledArms> ruledArms(std::uint16_t code) {
    if (code == 0) return std::nullopt;
    for (const RuledShape& s : RuledShapes)
        if (code == s.jis || code == s.oasys || code == s.nec) return s.arms;
    return std::nullopt;
}

}  // namespace daxo
