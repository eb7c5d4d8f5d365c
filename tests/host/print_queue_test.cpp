#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "host/print_fixtures.h"
#include "platform/host/print_process.h"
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

// Debian's cupsd on a private configuration and socket, with one queue whose
// device is a file: what the queue prints lands there as it was sent.
class CupsServer {
public:
    CupsServer() {
        for (const char* sub : {"out", "spool", "cache", "state", "tmp"}) fs::create_directories(dir / sub);
        fs::permissions(dir / "out", fs::perms::all);
        writeBytes(dir / "cupsd.conf",
                   "LogLevel warn\nListen " + socket() +
                       "\nBrowsing Off\nWebInterface No\nDefaultAuthType None\n"
                       "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                       "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                       "</Policy>\n");
        std::string root = dir.path().string();
        writeBytes(dir / "cups-files.conf", "ServerRoot " + root + "\nRequestRoot " + root +
                                                "/spool\nCacheDir " + root + "/cache\nStateDir " + root +
                                                "/state\nTempDir " + root + "/tmp\nErrorLog " + root +
                                                "/error_log\nAccessLog " + root + "/access_log\nPageLog " +
                                                root + "/page_log\nFileDevice Yes\n");
        // A PDF printer: the document passes through unchanged.
        writeBytes(
            dir / "pdf-file.ppd",
            "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
            "*LanguageEncoding: ISOLatin1\n*PCFileName: \"DAXOPDF.PPD\"\n*Manufacturer: \"DAXO\"\n"
            "*Product: \"(DAXO test printer)\"\n*ModelName: \"DAXO PDF file\"\n"
            "*ShortNickName: \"DAXO PDF file\"\n*NickName: \"DAXO PDF file\"\n"
            "*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: False\n"
            "*DefaultColorSpace: Gray\n*cupsVersion: 2.4\n"
            "*cupsFilter2: \"application/pdf application/vnd.cups-pdf 0 gziptoany\"\n"
            "*OpenUI *PageSize: PickOne\n*DefaultPageSize: B5\n"
            "*PageSize B5/JIS B5: \"<</PageSize[516 729]>>setpagedevice\"\n*CloseUI: *PageSize\n"
            "*DefaultImageableArea: B5\n*ImageableArea B5: \"0 0 516 729\"\n"
            "*DefaultPaperDimension: B5\n*PaperDimension B5: \"516 729\"\n");
        cupsd = std::make_unique<BackgroundProgram>(std::vector<std::string>{
            "cupsd", "-f", "-c", (dir / "cupsd.conf").string(), "-s", (dir / "cups-files.conf").string()});
    }

    // Empty when the queue is set up; otherwise why not.
    std::string addDefaultQueue() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!admin({"lpadmin", "-h", socket(), "-p", "daxo", "-E", "-v", "file://" + output().string(),
                       "-P", (dir / "pdf-file.ppd").string()})) {
            if (!cupsd->running()) return "cupsd did not start: " + lastLogLine();
            if (std::chrono::steady_clock::now() > deadline) return "cupsd did not answer: " + lastLogLine();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return admin({"lpadmin", "-h", socket(), "-d", "daxo"}) ? "" : "no default queue";
    }

    bool admin(const std::vector<std::string>& argv) {
        ProgramResult r = runProgram(argv);
        return r.ran && r.exitCode == 0;
    }

    // Waits until the queue holds no job that is still to be printed.
    bool idle() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            ProgramResult r = runProgram({"lpstat", "-h", socket(), "-o", "daxo"}, {}, true);
            if (r.ran && r.exitCode == 0 && r.output.empty()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    std::string socket() const { return (dir / "cups.sock").string(); }
    fs::path output() const { return dir / "out" / "printed.pdf"; }

    ScratchDirectory dir;
    std::unique_ptr<BackgroundProgram> cupsd;

private:
    std::string lastLogLine() {
        std::string log = readBytes(dir / "error_log");
        auto end = log.find_last_not_of('\n');
        if (end == std::string::npos) return "(no log)";
        return log.substr(log.rfind('\n', end) + 1, end - log.rfind('\n', end));
    }
};

class PrintQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!cupsd.cupsd->started()) GTEST_SKIP() << "cupsd (Debian's cups package) is not installed";
        std::string failure = cupsd.addDefaultQueue();
        if (!cupsd.cupsd->running())
            GTEST_SKIP() << "a private cupsd cannot run on this machine: " << failure;
        ASSERT_EQ(failure, "");
    }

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
