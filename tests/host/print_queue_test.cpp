#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/cups_server.h"
#include "host/print_fixtures.h"
#include "platform/host/printer_device.h"

namespace daxo {
namespace {

namespace fs = std::filesystem;

const char* const ThreeProblemsWithAnswers = "batch_3_with_answers_jis.prn";

// The job as the terminal host hands it over: a line at a time.
bool print(std::string_view job) {
    PrinterDevice printer;
    for (std::size_t at = 0; at < job.size();) {
        std::size_t end = std::min(job.find('\n', at), job.size() - 1) + 1;
        printer.write(job.substr(at, end - at));
        at = end;
    }
    return printer.endJob();
}

// No print service at all, and no default from the user's own CUPS files.
class PrinterDeviceTest : public ::testing::Test {
protected:
    ScratchDirectory dir;
    InDirectory inDir{dir.path()};
    ScopedVariable server{"CUPS_SERVER", (dir / "no-cupsd.sock").c_str()};
    ScopedVariable serverRoot{"CUPS_SERVERROOT", dir.path().c_str()};
    ScopedVariable home{"HOME", dir.path().c_str()};
    ScopedVariable lpdest{"LPDEST", nullptr};
    ScopedVariable printerName{"PRINTER", nullptr};
};

TEST_F(PrinterDeviceTest, WithoutAQueueTheSheetsBecomeDaxoPrnPdf) {
    const std::pair<const char*, bool> cases[] = {{nullptr, true}, {"pdf", true}, {"queue", false}};
    for (auto [choice, delivered] : cases) {
        ScopedVariable printer{"DAXO_PRINTER", choice};
        fs::remove("DAXO_PRN.PDF");
        EXPECT_EQ(print(printJob(ThreeProblemsWithAnswers)), delivered) << (choice ? choice : "unset");
        EXPECT_EQ(pdfPages("DAXO_PRN.PDF").count, 6) << (choice ? choice : "unset");
    }
    EXPECT_FALSE(fs::exists("DAXO_PRN.TXT"));
}

TEST_F(PrinterDeviceTest, TextChoiceAppendsTheRawBytesToDaxoPrnTxt) {
    ScopedVariable printer{"DAXO_PRINTER", "text"};
    std::string first = printJob("answer_2715_jis.prn"), second = printJob("answer_2715_nec.prn");
    EXPECT_TRUE(print(first));
    EXPECT_TRUE(print(second));
    EXPECT_EQ(readBytes("DAXO_PRN.TXT"), first + second);
    EXPECT_FALSE(fs::exists("DAXO_PRN.PDF"));
}

TEST_F(PrinterDeviceTest, AJobWithNothingOnItPrintsNothing) {
    for (const char* job : {"", "\r\n\r\n"}) {
        EXPECT_TRUE(print(job));
        EXPECT_FALSE(fs::exists("DAXO_PRN.PDF"));
    }
}

class PrintQueueTest : public ::testing::Test {
protected:
    void SetUp() override { cupsd.setUpDefaultQueue(); }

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
        EXPECT_TRUE(print(printJob(ThreeProblemsWithAnswers)));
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
        EXPECT_FALSE(print(printJob(ThreeProblemsWithAnswers))) << stop;
        EXPECT_EQ(pdfPages("DAXO_PRN.PDF").count, 6) << stop;
        ASSERT_TRUE(cupsd.admin({"cupsenable", "-h", cupsd.socket(), "daxo"}));
        ASSERT_TRUE(cupsd.admin({"cupsaccept", "-h", cupsd.socket(), "daxo"}));
        ASSERT_TRUE(cupsd.idle());
        EXPECT_FALSE(fs::exists(cupsd.output())) << stop;
        fs::remove("DAXO_PRN.PDF");
    }
}

TEST_F(PrintQueueTest, PdfChoicePassesTheQueueBy) {
    ScopedVariable printer{"DAXO_PRINTER", "pdf"};
    EXPECT_TRUE(print(printJob("answer_2715_jis.prn")));
    EXPECT_EQ(pdfPages("DAXO_PRN.PDF").count, 1);
    ASSERT_TRUE(cupsd.idle());
    EXPECT_FALSE(fs::exists(cupsd.output()));
}

}  // namespace
}  // namespace daxo
