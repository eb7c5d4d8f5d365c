// The options of a sheet job and the state through which the sheet actions drive the generator.
#pragma once

#include <cstdint>

namespace daxo {

struct SheetOptions {
    std::uint16_t problemCount = 0;     // 1 … 99 problems in a batch
    std::int32_t hintDigit = 0;         // 0 … 9 stays visible on problem sheets; or NoHint
    std::uint16_t rotateHint = 0;       // 1: hintDigit advances after each problem
    std::uint16_t centreSheet = 0;      // 1: sheets and the board centred on 80 columns
    std::uint16_t withAnswers = 0;      // 1: each problem sheet followed by its answer sheet
    std::uint16_t singleFile = 0;       // 1: one problem file for the batch; 0: one per problem
    std::uint16_t sheetOutput = 0;      // SheetOutput: the screen only, the printer or the files
    std::uint16_t problemSheet = 0;     // 1 problem sheet, 0 answer sheet
    std::uint16_t printMenuChoice = 0;  // item of the print/file menu chosen last
    std::uint16_t toAnswerFile = 0;     // 1 while an answer sheet goes to the answer file
};
extern SheetOptions sheetOptions;

// Where sheetOutput sends the sheets.
namespace SheetOutput {
inline constexpr std::uint16_t Screen = 0;  // the screen only (the answer check, a stopped batch)
inline constexpr std::uint16_t Printer = 1;
inline constexpr std::uint16_t Files = 2;
}  // namespace SheetOutput

// The hintDigit that keeps no digit visible ("なし"), after 0 … 9.
inline constexpr std::int32_t NoHint = 10;

// The start values, in this order: problemCount 1, centreSheet 1, singleFile 1,
// hintDigit NoHint, rotateHint 0, withAnswers 0.
void setSheetOptionDefaults();

}  // namespace daxo
