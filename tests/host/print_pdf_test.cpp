#include "host/print/cairo/print_pdf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/print/print_job.h"
#include "host/print/print_layout.h"
#include "host/print_fixtures.h"

namespace daxo {
namespace {

constexpr int DotsPerInch = 300;

// The example answer sheet of 2 7 1 5 read back in order; the ruled lines are
// no text at all.
const std::vector<std::string> ExampleSheetWords = {"★ぽこたまるゲーム★",
                                                    "by",
                                                    "QZ",
                                                    "名前",
                                                    "２",
                                                    "７",
                                                    "１",
                                                    "５",
                                                    "９",
                                                    "８",
                                                    "６",
                                                    "1",
                                                    "７",
                                                    "４",
                                                    "１"};

class PrintPdfTest : public ::testing::Test {
protected:
    std::filesystem::path rendered(std::string_view fixture) {
        job = printJob(fixture);
        auto pdf = renderPdf(job);
        EXPECT_TRUE(pdf.has_value());
        std::filesystem::path file = dir / "sheet.pdf";
        writeBytes(file, pdf.value_or(""));
        return file;
    }

    ScratchDirectory dir;
    std::string job;
};

TEST_F(PrintPdfTest, ExampleAnswerSheetIsOneB5PageInAnEmbeddedJapaneseFont) {
    auto pdf = rendered("answer_2715_jis.prn");
    PdfPages pages = pdfPages(pdf);
    EXPECT_EQ(pages.count, 1);
    EXPECT_TRUE(isPaper(pages, 182, 257)) << pages.width << " × " << pages.height;

    auto font = findPrintFont();
    ASSERT_TRUE(font.has_value());
    std::vector<PdfFont> fonts = pdfFonts(pdf);
    ASSERT_FALSE(fonts.empty());
    for (const PdfFont& f : fonts) {
        EXPECT_TRUE(f.embedded) << f.name;
        EXPECT_NE(f.name.find(font->family), std::string::npos) << f.name;
    }
}

class RuledStyleTest : public PrintPdfTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RuledStyleTest, TextComesBackInOrderWithoutTheRuledLines) {
    EXPECT_EQ(words(pdfText(rendered(GetParam()))), ExampleSheetWords);
}

// A stretch of a ruled line on the grid: x in columns, y in half lines, so
// that the middle of a ruled character is (its column + 1, 2 × its line + 1).
struct GridLine {
    bool horizontal;
    int fixed, from, to;
};

// Every frame of the example sheet, from the middle of one end to the middle of the other.
// clang-format off
const GridLine ExampleSheetLines[] = {
    {true, 3, 1, 33}, {true, 7, 1, 33},                                             // name box
    {false, 1, 3, 7}, {false, 7, 3, 7}, {false, 33, 3, 7},                          // its walls
    {true, 9, 1, 17}, {true, 13, 1, 17},                                            // problem frame
    {false, 1, 9, 13}, {false, 5, 9, 13}, {false, 9, 9, 13}, {false, 13, 9, 13}, {false, 17, 9, 13},
    {true, 17, 3, 15},                                                              // foot of row 1
    {false, 3, 13, 17}, {false, 7, 13, 17}, {false, 11, 13, 17}, {false, 15, 13, 17},
    {true, 21, 5, 13},                                                              // under the two-digit row
    {false, 5, 17, 21}, {false, 9, 17, 21}, {false, 13, 17, 21},
    {false, 7, 21, 25}, {false, 11, 21, 25}, {true, 25, 7, 11},                     // the heavy goal cell
};
// clang-format on

// Grid positions of the line that no dark pixel covers, in points along it.
std::vector<int> gapsAlong(const GreyImage& image, const PageLayout& layout, GridLine line) {
    double scale = image.dotsPerPoint;
    auto px = [&](double columns) {
        return static_cast<int>((layout.left + columns * layout.columnWidth) * scale);
    };
    auto py = [&](double halfLines) {
        return static_cast<int>((layout.top + halfLines * layout.lineHeight / 2) * scale);
    };
    int fixed = line.horizontal ? py(line.fixed) : px(line.fixed);
    int from = line.horizontal ? px(line.from) : py(line.from);
    int to = line.horizontal ? px(line.to) : py(line.to);
    std::vector<int> gaps;
    for (int p = from + 1; p < to; ++p) {
        int x = line.horizontal ? p : fixed, y = line.horizontal ? fixed : p;
        if (image.darkestAcross(x, y, line.horizontal, 2) > 128) gaps.push_back(static_cast<int>(p / scale));
    }
    return gaps;
}

TEST_P(RuledStyleTest, FramesAreUnbrokenAcrossEveryJoint) {
    auto pdf = rendered(GetParam());
    GreyImage page = renderPage(pdf, 1, DotsPerInch);
    PageLayout layout = layoutFor(splitIntoPages(job));
    for (GridLine line : ExampleSheetLines) {
        EXPECT_EQ(gapsAlong(page, layout, line), std::vector<int>{})
            << (line.horizontal ? "horizontal" : "vertical") << " line at " << line.fixed << " from "
            << line.from << " to " << line.to;
    }
    // Across the digits of the problem row nothing is ruled: the check sees the gaps.
    EXPECT_NE(gapsAlong(page, layout, {true, 11, 1, 17}), std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(Styles, RuledStyleTest,
                         ::testing::Values("answer_2715_jis.prn", "answer_2715_oasys.prn",
                                           "answer_2715_nec.prn"));

// The pseudo style is printed as the characters it is made of, "・", "―" and
// "｜", with each "―" and "｜" reaching the edges of its cell, so that they
// meet their neighbours without a gap; the corners are the dots of "・".
// clang-format off
const GridLine PseudoSheetStrokes[] = {
    {true, 3, 2, 6}, {true, 3, 8, 32}, {true, 7, 2, 6}, {true, 7, 8, 32},          // name box, between its dots
    {false, 1, 4, 6}, {false, 7, 4, 6}, {false, 33, 4, 6},                          // its walls
    {true, 9, 2, 16},                                                               // top of the problem frame
    {false, 1, 10, 12}, {false, 5, 10, 12}, {false, 9, 10, 12}, {false, 17, 10, 12},  // its walls
};
// clang-format on

TEST_F(PrintPdfTest, PseudoStyleIsPrintedAsItsCharactersWithoutGaps) {
    auto pdf = rendered("answer_2715_pseudo.prn");
    GreyImage page = renderPage(pdf, 1, DotsPerInch);
    PageLayout layout = layoutFor(splitIntoPages(job));
    for (GridLine line : PseudoSheetStrokes) {
        EXPECT_EQ(gapsAlong(page, layout, line), std::vector<int>{})
            << (line.horizontal ? "horizontal" : "vertical") << " stroke at " << line.fixed << " from "
            << line.from << " to " << line.to;
    }
    // Not joined into frames: a corner is a dot, clear of the strokes beside it.
    EXPECT_NE(gapsAlong(page, layout, {true, 3, 0, 4}), std::vector<int>{});
    std::string text = pdfText(pdf);
    EXPECT_NE(text.find("・"), std::string::npos) << text;
    EXPECT_NE(text.find("名前"), std::string::npos) << text;
    EXPECT_NE(text.find("２"), std::string::npos) << text;
}

TEST_F(PrintPdfTest, ThreeProblemsWithAnswersGiveSixPagesInTheirOrder) {
    auto pdf = rendered("batch_3_with_answers_jis.prn");
    ASSERT_EQ(pdfPages(pdf).count, 6);
    const std::vector<std::string> problems[] = {
        {"３", "８", "４", "０", "６"}, {"９", "１", "５", "３", "７"}, {"６", "０", "２", "８", "４"}};
    for (int page = 1; page <= 6; ++page) {
        std::vector<std::string> w = words(pdfText(pdf, page));
        bool problemSheet = page % 2 == 1;
        ASSERT_GE(w.size(), 9u) << page;
        EXPECT_EQ(std::vector<std::string>(w.begin() + 4, w.begin() + 9), problems[(page - 1) / 2]) << page;
        EXPECT_EQ(w.back() == "秒", problemSheet) << page;
    }
}

TEST_F(PrintPdfTest, TwentyFourDigitsFillABFourPageWithinItsMargins) {
    auto pdf = rendered("answer_24_digits_nec.prn");
    PdfPages pages = pdfPages(pdf);
    EXPECT_EQ(pages.count, 1);
    EXPECT_TRUE(isPaper(pages, 257, 364)) << pages.width << " × " << pages.height;

    GreyImage page = renderPage(pdf, 1, 100);
    int left = page.width, right = -1;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            if (page.at(x, y) < 160) left = std::min(left, x), right = std::max(right, x);
    double margin = PageMargin * page.dotsPerPoint;
    EXPECT_GE(left, margin);
    EXPECT_LE(right, page.width - margin);
    // The problem frame, the longest line, spans the paper between the margins.
    EXPECT_GE(right - left, 0.95 * (page.width - 2 * margin));
}

}  // namespace
}  // namespace daxo
