/*
 * Feeds print jobs to a PrinterDevice a line at a time and checks where they end up: on a CUPS
 * queue, in DAXO_PRN.PDF, in DAXO_PRN.TXT, or nowhere. The DAXO_PRINTER variable chooses the
 * route, so each test sets it before it makes a device. Both fixtures move into a scratch
 * directory and point the CUPS variables and HOME at scratch paths, which keeps the user's own
 * printers and files out of it. PrinterDeviceTest has no server behind its socket; PrintQueueTest
 * runs one and looks at what it printed, and may do so only once the server is idle.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/cups_server.h"
#include "host/print/printer_device.h"
#include "host/print_fixtures.h"

namespace daxo {
namespace {

namespace fs = std::filesystem;

const char* const ThreeProblemsWithAnswers = "batch_3_with_answers_jis.prn";

using Kind = PrintOutcome::Kind;

// The job as the terminal host hands it over: a line at a time.
PrintOutcome print(std::string_view job) {
    // A new device for each call, so nothing one device remembers, such as having told of an
    // unknown setting, carries over to the next job.
    PrinterDevice printer;
    for (std::size_t at = 0; at < job.size();) {
        // Without a final newline find gives npos, which min brings down to the last index, so
        // that end becomes the size of the job: "ab\ncd" goes out as [0, 3) and [3, 5). An empty
        // job does not enter the loop, so size() - 1 cannot wrap around.
        std::size_t end = std::min(job.find('\n', at), job.size() - 1) + 1;
        printer.write(job.substr(at, end - at));
        at = end;
    }
    return printer.endJob();
}

// No print service at all, and no default from the user's own CUPS files.
class PrinterDeviceTest : public ::testing::Test {
protected:
    // Declared first because the members below take its path; they are destroyed in reverse order,
    // so the directory outlives them all.
    ScratchDirectory dir;
    InDirectory inDir{dir.path()};
    ScopedVariable server{"CUPS_SERVER", (dir / "no-cupsd.sock").c_str()};
    ScopedVariable serverRoot{"CUPS_SERVERROOT", dir.path().c_str()};
    ScopedVariable home{"HOME", dir.path().c_str()};
    // CUPS takes a default destination from LPDEST and PRINTER, so one set in the shell that runs
    // the tests would change the outcome.
    ScopedVariable lpdest{"LPDEST", nullptr};
    ScopedVariable printerName{"PRINTER", nullptr};
};

TEST_F(PrinterDeviceTest, WithoutAQueueTheSheetsBecomeDaxoPrnPdf) {
    // The same file is written in all three cases. The kind differs because "queue" asked for a
    // print that could not be had, while the other two count the file as the result.
    const std::pair<const char*, Kind> cases[] = {
        {nullptr, Kind::Kept}, {"pdf", Kind::Kept}, {"queue", Kind::NotPrinted}};
    for (auto [choice, kind] : cases) {
        ScopedVariable printer{"DAXO_PRINTER", choice};
        // Removed so that a file left by the round before cannot satisfy the checks of this one.
        fs::remove("DAXO_PRN.PDF");
        PrintOutcome outcome = print(printJob(ThreeProblemsWithAnswers));
        EXPECT_EQ(outcome.kind, kind) << (choice ? choice : "unset");
        EXPECT_EQ(outcome.file, "DAXO_PRN.PDF") << (choice ? choice : "unset");
        EXPECT_EQ(pdfPages("DAXO_PRN.PDF").count, 6) << (choice ? choice : "unset");
    }
    EXPECT_FALSE(fs::exists("DAXO_PRN.TXT"));
}

TEST_F(PrinterDeviceTest, TextChoiceAppendsTheRawBytesToDaxoPrnTxt) {
    ScopedVariable printer{"DAXO_PRINTER", "text"};
    std::string first = printJob("answer_2715_jis.prn"), second = printJob("answer_2715_nec.prn");
    EXPECT_EQ(print(first).kind, Kind::Kept);
    PrintOutcome outcome = print(second);
    EXPECT_EQ(outcome.kind, Kind::Kept);
    EXPECT_EQ(outcome.file, "DAXO_PRN.TXT");
    // Two devices wrote one after the other, so the second must append; the bytes are the job's
    // own, with nothing converted or added between the jobs.
    EXPECT_EQ(readBytes("DAXO_PRN.TXT"), first + second);
    EXPECT_FALSE(fs::exists("DAXO_PRN.PDF"));
}

TEST_F(PrinterDeviceTest, AJobWithNothingOnItPrintsNothing) {
    for (const char* job : {"", "\r\n\r\n"}) {
        // Nothing to print counts as success, and no empty PDF is left behind.
        EXPECT_EQ(print(job).kind, Kind::Printed);
        EXPECT_FALSE(fs::exists("DAXO_PRN.PDF"));
    }
}

TEST_F(PrinterDeviceTest, NoFileIsWrittenThroughALink) {
    writeBytes("victim", "someone else's");
    for (const char* choice : {"pdf", "text"}) {
        ScopedVariable printer{"DAXO_PRINTER", choice};
        const char* file = std::string_view(choice) == "pdf" ? "DAXO_PRN.PDF" : "DAXO_PRN.TXT";
        // The link has the very name the device is about to write. The job must fail with
        // NotCreated, leaving both the target's bytes and the link itself as they were.
        fs::create_symlink("victim", file);
        PrintOutcome outcome = print(printJob("answer_2715_jis.prn"));
        EXPECT_EQ(outcome.kind, Kind::NotCreated) << choice;
        EXPECT_EQ(outcome.file, file) << choice;
        EXPECT_EQ(readBytes("victim"), "someone else's") << choice;
        EXPECT_TRUE(fs::is_symlink(file)) << choice;
    }
}

TEST_F(PrinterDeviceTest, ASettingThatNamesNoPrinterIsToldAtTheFirstJobAndActsAsUnset) {
    // The escape byte would clear the screen if it were echoed; it comes back as a question mark.
    ScopedVariable printer{"DAXO_PRINTER", "PDF\x1b[2J"};
    PrinterDevice device;
    device.write(printJob("answer_2715_jis.prn"));
    PrintOutcome first = device.endJob();
    EXPECT_EQ(first.unknownSetting, "PDF?[2J") << "only printable characters reach the screen";
    EXPECT_EQ(first.kind, Kind::Kept);
    EXPECT_EQ(pdfPages("DAXO_PRN.PDF").count, 1);
    // The same device again: what it has already told is kept in the device, not in the variable.
    device.write(printJob("answer_2715_jis.prn"));
    EXPECT_EQ(device.endJob().unknownSetting, "") << "told once";

    ScopedVariable longer{"DAXO_PRINTER", "a-much-longer-setting"};
    PrinterDevice another;
    another.write(printJob("answer_2715_jis.prn"));
    // Twelve characters are kept and three dots follow.
    EXPECT_EQ(another.endJob().unknownSetting, "a-much-longe...");
}

class PrintQueueTest : public ::testing::Test {
protected:
    // Runs after the members are built, so the queue is set up with the CUPS variables already in
    // place.
    void SetUp() override { cupsd.setUpDefaultQueue(); }

    // Stands before the variables because they take its socket and directory; it is also destroyed
    // after them.
    CupsServer cupsd;
    ScratchDirectory work;
    InDirectory inWork{work.path()};
    ScopedVariable server{"CUPS_SERVER", cupsd.socket().c_str()};
    ScopedVariable serverRoot{"CUPS_SERVERROOT", cupsd.dir.path().c_str()};
    ScopedVariable home{"HOME", work.path().c_str()};
    ScopedVariable lpdest{"LPDEST", nullptr};
    ScopedVariable printerName{"PRINTER", nullptr};
};

TEST_F(PrintQueueTest, TheDefaultQueuePrintsTheSheetsAsOnePdfJob) {
    for (const char* choice : {static_cast<const char*>(nullptr), "queue"}) {
        ScopedVariable printer{"DAXO_PRINTER", choice};
        fs::remove(cupsd.output());
        EXPECT_EQ(print(printJob(ThreeProblemsWithAnswers)).kind, Kind::Printed);
        // CUPS prints in the background, so the output file may be looked at only after the queue
        // has drained.
        ASSERT_TRUE(cupsd.idle());
        PdfPages printed = pdfPages(cupsd.output());
        EXPECT_EQ(printed.count, 6);
        EXPECT_TRUE(isPaper(printed, 182, 257));
        EXPECT_FALSE(fs::exists("DAXO_PRN.PDF"));
    }
}

TEST_F(PrintQueueTest, AQueueThatCannotPrintKeepsTheSheetsInDaxoPrnPdf) {
    // Stopped: it would hold the job; refusing: it would not take it.
    for (const char* stop : {"cupsdisable", "cupsreject"}) {
        ASSERT_TRUE(cupsd.admin({stop, "-h", cupsd.socket(), "daxo"})) << stop;
        PrintOutcome outcome = print(printJob(ThreeProblemsWithAnswers));
        EXPECT_EQ(outcome.kind, Kind::NotPrinted) << stop;
        EXPECT_EQ(outcome.file, "DAXO_PRN.PDF") << stop;
        EXPECT_EQ(pdfPages("DAXO_PRN.PDF").count, 6) << stop;
        // Both commands run whichever way the queue was stopped. A job left waiting in it would
        // print now, so the missing output below shows that the sheets were not also queued.
        ASSERT_TRUE(cupsd.admin({"cupsenable", "-h", cupsd.socket(), "daxo"}));
        ASSERT_TRUE(cupsd.admin({"cupsaccept", "-h", cupsd.socket(), "daxo"}));
        ASSERT_TRUE(cupsd.idle());
        EXPECT_FALSE(fs::exists(cupsd.output())) << stop;
        fs::remove("DAXO_PRN.PDF");
    }
}

TEST_F(PrintQueueTest, PdfChoicePassesTheQueueBy) {
    ScopedVariable printer{"DAXO_PRINTER", "pdf"};
    EXPECT_EQ(print(printJob("answer_2715_jis.prn")).kind, Kind::Kept);
    EXPECT_EQ(pdfPages("DAXO_PRN.PDF").count, 1);
    ASSERT_TRUE(cupsd.idle());
    EXPECT_FALSE(fs::exists(cupsd.output()));
}

// The queue is asked for the paper the prompt names: a frame of 4N + 2
// columns tells N, and with it the paper.
TEST_F(PrintQueueTest, AJobCarriesTheMediaOfItsPages) {
    const std::pair<int, const char*> cases[] = {
        {4 * 19 + 2, "jis_b5_182x257mm"}, {4 * 20 + 2, "iso_a4_210x297mm"}, {4 * 24 + 2, "jis_b4_257x364mm"}};
    // The server is new for this test and numbers its jobs from 1, so counting the prints gives
    // the number of the latest job.
    int job = 0;
    for (auto [columns, media] : cases) {
        // One line as wide as the frame is enough to decide the paper: 78 columns give B5, 82 give
        // A4 and 98 give B4.
        EXPECT_EQ(print(std::string(static_cast<std::size_t>(columns), 'x') + "\r\n\f").kind, Kind::Printed);
        ASSERT_TRUE(cupsd.idle());
        EXPECT_EQ(cupsd.jobMedia(++job), media) << columns << " columns";
    }
}

}  // namespace
}  // namespace daxo
