// A batch of problem files with answers, 8 digits a sheet, that a signal
// ended: what the files must hold.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e/tmux_session.h"

namespace daxo::e2e {

inline int linesIn(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The sheets of a batch, 2N + 8 lines each, that a signal ended: the problem
// and the answer file each end on a whole sheet, or it is the one that was
// being written, and neither is more than a sheet ahead of the other.
inline void expectWholeSheets(const std::string& directory) {
    constexpr int SheetLines = 2 * 8 + 8;
    const int q = linesIn(fileIn(directory, "DAXO_Q.TXT")), a = linesIn(fileIn(directory, "DAXO_A.TXT"));
    SCOPED_TRACE("DAXO_Q.TXT " + std::to_string(q) + " lines, DAXO_A.TXT " + std::to_string(a));
    EXPECT_GE(a, SheetLines) << "the sheets made before the signal are in the files";
    if (q % SheetLines != 0) { EXPECT_EQ(q / SheetLines, a / SheetLines) << "DAXO_Q.TXT was being written"; }
    if (a % SheetLines != 0) {
        EXPECT_EQ(q / SheetLines, a / SheetLines + 1) << "DAXO_A.TXT was being written";
    }
    EXPECT_TRUE(q % SheetLines == 0 || a % SheetLines == 0) << "only one file is cut in a sheet";
    EXPECT_GE(q / SheetLines - a / SheetLines, 0);
    EXPECT_LE(q / SheetLines - a / SheetLines, 1);
}

}  // namespace daxo::e2e
