// A player who knows the answers: the test's own arithmetic, kept apart from the game's.
#pragma once

#include <string>
#include <vector>

#include "host/console/virtual_console.h"

namespace daxo {

using Digits = std::vector<int>;

// The rows below the problem, from the first answer row down to the goal.
inline std::vector<Digits> rowsBelow(const Digits& problem) {
    std::vector<Digits> rows;
    Digits row = problem;
    while (row.size() > 1) {
        Digits next;
        for (std::size_t i = 0; i + 1 < row.size(); ++i) next.push_back((row[i] + row[i + 1]) % 10);
        rows.push_back(next);
        row = next;
    }
    return rows;
}

// Every answer digit as a key, in the order the game asks for them.
inline std::string answerKeys(const Digits& problem) {
    std::string keys;
    for (const Digits& row : rowsBelow(problem))
        for (int d : row) keys += static_cast<char>('0' + d);
    return keys;
}

// The full-width digits shown on one screen line, left to right.
inline Digits fullWidthDigitsOn(const VirtualConsole& screen, int line) {
    Digits digits;
    for (int c = 1; c < VirtualConsole::Columns; ++c) {
        const Cell& lead = screen.cell(line, c);
        const Cell& trail = screen.cell(line, c + 1);
        if (lead.part == CellPart::Lead && lead.byte == 0x82 && trail.byte >= 0x4F && trail.byte <= 0x58) {
            digits.push_back(trail.byte - 0x4F);
            ++c;
        }
    }
    return digits;
}

}  // namespace daxo
