// The options of a sheet job and the state through which the sheet actions drive the generator.
#pragma once

#include <cstdint>

namespace daxo {

struct SheetOptions {
    std::uint16_t problemCount = 0;     // 1 … 99 problems in a batch
    std::int32_t hintDigit = 0;         // 0 … 9 stays visible on problem sheets; 10 none
    std::uint16_t rotateHint = 0;       // 1: hintDigit advances after each problem
    std::uint16_t centreSheet = 0;      // 1: sheets and the board centred on 80 columns
    std::uint16_t withAnswers = 0;      // 1: each problem sheet followed by its answer sheet
    std::uint16_t singleFile = 0;       // 1: one problem file for the batch; 0: one per problem
    std::uint16_t sheetOutput = 0;      // 0 screen only, 1 printer, 2 file
    std::uint16_t problemSheet = 0;     // 1 problem sheet, 0 answer sheet
    std::uint16_t printMenuChoice = 0;  // item of the print/file menu chosen last
    std::uint16_t toAnswerFile = 0;     // 1 while an answer sheet goes to the answer file
};
extern SheetOptions sheetOptions;

// The start values, in this order: problemCount 1, centreSheet 1, singleFile 1,
// hintDigit 10, rotateHint 0, withAnswers 0.
void setSheetOptionDefaults();

}  // namespace daxo
