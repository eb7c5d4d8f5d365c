#include "host/print/print_rules.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

namespace daxo {

namespace {

// Kept as the original had it: docs/faithful.md, "The pseudo ruled lines print as the characters they are".
// The pseudo style's strokes: printed as the characters they are, each
// reaching the edges of its cell, so that a row of them meets without a gap.
// Its corners and joints, "・", are a dot of the font, not a stroke.
struct PseudoStroke {
    RuledArms arms;
    std::uint16_t code;
};
constexpr PseudoStroke PseudoStrokes[] = {
    {{Rule::None, Rule::None, Rule::Light, Rule::Light}, 0x815C},  // ―
    {{Rule::Light, Rule::Light, Rule::None, Rule::None}, 0x8162},  // ｜
};

Rule heavier(Rule a, Rule b) { return std::max(a, b); }

RuledArms merged(RuledArms a, RuledArms b) {
    return {heavier(a.up, b.up), heavier(a.down, b.down), heavier(a.left, b.left), heavier(a.right, b.right)};
}

// Grid points: x in columns, y in half lines, so that the middle of every
// cell and every cell edge is a whole number.
struct Stretch {
    int from, to;
};
// horizontal?, the fixed coordinate, the rule → the stretches along it
using Stretches = std::map<std::tuple<bool, int, Rule>, std::vector<Stretch>>;

}  // namespace

std::optional<RuledArms> printedArms(std::uint16_t code) {
    if (auto arms = ruledArms(code)) return arms;
    for (const PseudoStroke& s : PseudoStrokes)
        if (code == s.code) return s.arms;
    return std::nullopt;
}

double ruleThickness(Rule rule, const PageLayout& layout) {
    return (rule == Rule::Heavy ? 0.28 : 0.1) * layout.columnWidth;
}

std::vector<RuledBar> ruledBars(const PrintPage& page, const PageLayout& layout) {
    // (line, column of the middle) → the arms meeting there
    std::map<std::pair<int, int>, RuledArms> joints;
    for (std::size_t l = 0; l < page.lines.size(); ++l) {
        for (const PrintCell& cell : page.lines[l]) {
            auto arms = printedArms(cell.code);
            if (!arms) continue;
            auto key = std::make_pair(static_cast<int>(l), cell.column + 1);
            joints[key] = merged(joints[key], *arms);
        }
    }

    Stretches stretches;
    for (const auto& [at, arms] : joints) {
        int x = at.second, y = 2 * at.first + 1;
        if (arms.left != Rule::None) stretches[{true, y, arms.left}].push_back({x - 1, x});
        if (arms.right != Rule::None) stretches[{true, y, arms.right}].push_back({x, x + 1});
        if (arms.up != Rule::None) stretches[{false, x, arms.up}].push_back({y - 1, y});
        if (arms.down != Rule::None) stretches[{false, x, arms.down}].push_back({y, y + 1});
    }

    // How far a bar ending at a grid point must reach to cover the line crossing it there.
    auto overlap = [&](bool horizontal, int fixed, int end) {
        auto it = horizontal ? joints.find({(fixed - 1) / 2, end}) : joints.find({(end - 1) / 2, fixed});
        if (it == joints.end() || (!horizontal && end % 2 == 0)) return 0.0;
        const RuledArms& a = it->second;
        Rule across = horizontal ? heavier(a.up, a.down) : heavier(a.left, a.right);
        return across == Rule::None ? 0.0 : ruleThickness(across, layout) / 2;
    };

    std::vector<RuledBar> bars;
    double halfLine = layout.lineHeight / 2;
    for (auto& [key, list] : stretches) {
        auto [horizontal, fixed, rule] = key;
        std::sort(list.begin(), list.end(), [](Stretch a, Stretch b) { return a.from < b.from; });
        std::vector<Stretch> runs;
        for (Stretch s : list) {
            if (!runs.empty() && s.from <= runs.back().to)
                runs.back().to = std::max(runs.back().to, s.to);
            else
                runs.push_back(s);
        }
        double thickness = ruleThickness(rule, layout);
        for (Stretch r : runs) {
            double before = overlap(horizontal, fixed, r.from), after = overlap(horizontal, fixed, r.to);
            if (horizontal) {
                double x0 = layout.left + r.from * layout.columnWidth - before;
                double x1 = layout.left + r.to * layout.columnWidth + after;
                double y = layout.top + fixed * halfLine;
                bars.push_back({x0, y - thickness / 2, x1 - x0, thickness, rule});
            } else {
                double y0 = layout.top + r.from * halfLine - before;
                double y1 = layout.top + r.to * halfLine + after;
                double x = layout.left + fixed * layout.columnWidth;
                bars.push_back({x - thickness / 2, y0, thickness, y1 - y0, rule});
            }
        }
    }
    return bars;
}

}  // namespace daxo
