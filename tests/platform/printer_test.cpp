/*
 * Sends text to a host printer and ends jobs with outcomes chosen by the test. printerEndJob turns
 * an outcome into notices for the player, or into a fatal stop when the output file could not be
 * made or written.
 */
#include "platform/printer.h"

#include "support/harness.h"

namespace daxo {
namespace {

class PrinterTest : public DaxoTest {};

TEST_F(PrinterTest, BytesGoOutUnchangedAndAJobEndsWithEachAction) {
    printerText("２７"_sj);
    printerNewLine();
    printerChar(12);
    // A code above one byte goes out high byte first, here 82 then 50.
    printerChar(0x8250);
    printerEndJob();
    EXPECT_EQ(host.printer, std::string("２７"_sj) + "\r\n\f" + std::string("１"_sj));
    ASSERT_EQ(host.printJobs.size(), 1u);
    EXPECT_EQ(host.screen.rowText(24), "") << "an accepted job shows nothing";
}

TEST_F(PrinterTest, WhereThePagesWentIsToldInTheGamesOwnWords) {
    using Kind = PrintOutcome::Kind;
    struct Case {
        Kind kind;
        std::string_view file;
        std::string unknownSetting;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {Kind::Printed, "", "", {}},
        {Kind::Kept,
         "DAXO_PRN.PDF",
         "",
         {std::string(" DAXO_PRN.PDF に保存しました。[実行]をおして下さい。 "_sj)}},
        {Kind::Kept,
         "DAXO_PRN.TXT",
         "",
         {std::string(" DAXO_PRN.TXT に保存しました。[実行]をおして下さい。 "_sj)}},
        {Kind::NotPrinted,
         "DAXO_PRN.PDF",
         "",
         {std::string(" 印刷できずに DAXO_PRN.PDF に保存しました。[実行]をおして下さい。 "_sj)}},
        {Kind::Printed,
         "",
         "lpr",
         {std::string(" DAXO_PRINTER=lpr は分かりません。[実行]をおして下さい。 "_sj)}},
        // The longest setting the printer device passes on still fits the line.
        {Kind::Printed,
         "",
         "abcdefghijkl...",
         {std::string(" DAXO_PRINTER=abcdefghijkl... は分かりません。[実行]をおして下さい。 "_sj)}},
    };
    for (const Case& c : cases) {
        // The outcome must be in place before printerEndJob, which reads it to choose its notices.
        host.printOutcome = {c.kind, c.file, c.unknownSetting};
        printerText("a");
        std::vector<std::string> texts;
        for (const PrinterNotice& notice : printerEndJob()) {
            texts.push_back(notice.text);
            // Columns 9 to 80 leave 72 bytes; the longest text here, with the setting cut to
            // "abcdefghijkl...", takes 69.
            EXPECT_LE(notice.text.size(), 80u - 8u) << "fits the prompt line from column 9";
        }
        EXPECT_EQ(texts, c.texts) << c.file << c.unknownSetting;
    }
}

TEST_F(PrinterTest, AFileThatCannotBeMadeOrWrittenIsTheFatalStop) {
    // Nothing is printed first: the outcome alone brings the stop. NotCreated gives the message
    // for a file that is not open, without a name, while NotWritten names the file.
    host.printOutcome = {PrintOutcome::Kind::NotCreated, "DAXO_PRN.PDF", ""};
    EXPECT_EQ(exitCodeOf([] { printerEndJob(); }), 1);
    EXPECT_NE(host.output.find("オープンされていないファイルをアクセスしました。"_sj), std::string::npos);
    host.printOutcome = {PrintOutcome::Kind::NotWritten, "DAXO_PRN.TXT", ""};
    EXPECT_EQ(exitCodeOf([] { printerEndJob(); }), 1);
    EXPECT_NE(host.output.find("ファイル DAXO_PRN.TXT に書き込めませんでした。"_sj), std::string::npos);
}

}  // namespace
}  // namespace daxo
