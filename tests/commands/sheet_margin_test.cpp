#include "commands/sheet_margin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/console/unicode_text.h"

namespace daxo {
namespace {

// Lines (UTF-8) as the printer gets them: Shift-JIS, CR LF, a form feed at the end.
std::string sheetOf(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += utf8ToSjis(line) + "\r\n";
    return out + "\f";
}

// The sheet of 2715 centred by three spaces; an answer sheet ends with three empty lines.
const std::vector<std::string> Top{"   　　★ぽこたまるゲーム★ by QZ",
                                   "   ┌──┬────┐",
                                   "   │名前│　　│",
                                   "   └──┴────┘",
                                   "   ┌─┬─┬─┬─┐",
                                   "   │２│７│１│５│"};
std::vector<std::string> with(std::vector<std::string> lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

TEST(SheetMargin, UnderEachSheetItsNumberAndKindAndOnAProblemSheetADateAndAScore) {
    const std::vector<std::string> problem = with(Top, {"   ┌──┬──┐", "   │時間│分秒│", "   └──┴──┘"});
    const std::vector<std::string> answer = with(Top, {"", "", ""});
    struct Case {
        std::vector<std::string> sheet;
        SheetLabel label;
        std::string title;
        std::vector<std::string> above, margin;
    };
    const Case cases[] = {
        {problem,
         {3, 30, SheetKind::Problem},
         "",
         {},
         {"", "   No. 3 / 30　もんだい", "   ひづけ　　　　がつ　　　　にち", "   せいかい　　　　／"}},
        // A title stands above the sheet, at its frames' left edge.
        {problem,
         {1, 2, SheetKind::Problem},
         "3年2組",
         {"   3年2組", ""},
         {"", "   No. 1 / 2　もんだい", "   ひづけ　　　　がつ　　　　にち", "   せいかい　　　　／"}},
        // The answer sheet's empty lines at its end give way to the margin.
        {answer, {12, 12, SheetKind::Answer}, "", {}, {"", "   No. 12 / 12　こたえ"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label.number);
        const std::vector<std::string>& kept = c.label.kind == SheetKind::Answer ? Top : c.sheet;
        EXPECT_EQ(withMargin(sheetOf(c.sheet), c.label, c.title),
                  sheetOf(with(with(c.above, kept), c.margin)));
    }
}

TEST(SheetMargin, ACompactAnswerIsItsTriangleUnderItsNumber) {
    const std::vector<std::string> answer = with(Top, {"   └┬┴┬┴┬┴┬┘", "", "", ""});
    EXPECT_EQ(compactAnswer(sheetOf(answer), 7),
              sheetOf({"   No. 7", "   ┌─┬─┬─┬─┐", "   │２│７│１│５│", "   └┬┴┬┴┬┴┬┘"}));
}

TEST(SheetMargin, TheCutterHandsOnWholeSheetsHoweverTheBytesCome) {
    const std::string stream = sheetOf(Top) + sheetOf({"a"}) + sheetOf({"b", "c"});
    for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, stream.size()}) {
        SCOPED_TRACE(chunk);
        std::vector<std::string> sheets;
        SheetCutter cutter([&](std::string_view sheet) { sheets.emplace_back(sheet); });
        for (std::size_t at = 0; at < stream.size(); at += chunk)
            cutter.write(std::string_view(stream).substr(at, chunk));
        cutter.write("\r\n");  // not yet a sheet: no form feed after it
        EXPECT_EQ(sheets, (std::vector<std::string>{sheetOf(Top), sheetOf({"a"}), sheetOf({"b", "c"})}));
    }
}

}  // namespace
}  // namespace daxo
