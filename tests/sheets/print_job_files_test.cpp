// The print jobs that the printer's tests read (tests/host/*.prn) are the
// game's own: each is printed here by the game's print path and compared byte
// for byte with its file, so a change to the sheets cannot leave them behind.
// With DAXO_REWRITE_PRINT_JOBS=1 in the environment the files are written
// afresh from what the game prints (ninja -C build daxo_rewrite_print_jobs).
#include <cstdlib>
#include <string>
#include <vector>

#include "host/print_fixtures.h"
#include "menus/count_menus.h"
#include "sheets/printing.h"
#include "sheets/sheet_support.h"
#include "state/settings.h"
#include "state/sheet_options.h"

namespace daxo {
namespace {

enum class Job { AnswerSheet, ProblemSheet, BatchWithAnswers };

struct JobFile {
    const char* name;
    Job job;
    std::uint16_t lineStyle;
    bool centred;
    int hint;
    std::vector<std::vector<int>> problems;
};

std::vector<int> digitsOf(std::string_view text) {
    std::vector<int> digits;
    for (char c : text) digits.push_back(c - '0');
    return digits;
}

const std::vector<JobFile> JobFiles = {
    {"answer_2715_jis.prn", Job::AnswerSheet, LineStyle::Jis, false, NoHint, {{2, 7, 1, 5}}},
    {"answer_2715_oasys.prn", Job::AnswerSheet, LineStyle::Oasys, false, NoHint, {{2, 7, 1, 5}}},
    {"answer_2715_nec.prn", Job::AnswerSheet, LineStyle::Nec, false, NoHint, {{2, 7, 1, 5}}},
    {"answer_2715_pseudo.prn", Job::AnswerSheet, LineStyle::Pseudo, false, NoHint, {{2, 7, 1, 5}}},
    {"answer_24_digits_nec.prn",
     Job::AnswerSheet,
     LineStyle::Nec,
     false,
     NoHint,
     {digitsOf("385029174638502917463850")}},
    {"problem_2715_hint8_jis.prn", Job::ProblemSheet, LineStyle::Jis, false, 8, {{2, 7, 1, 5}}},
    {"batch_3_with_answers_jis.prn",
     Job::BatchWithAnswers,
     LineStyle::Jis,
     true,
     NoHint,
     {{3, 8, 4, 0, 6}, {9, 1, 5, 3, 7}, {6, 0, 2, 8, 4}}},
};

class PrintJobFilesTest : public SheetTest, public ::testing::WithParamInterface<JobFile> {
protected:
    // What the game sends to the printer for the job, confirmed as a player confirms it.
    std::string printed(const JobFile& file) {
        settings.lineStyle = file.lineStyle;
        sheetOptions.centreSheet = file.centred ? 1 : 0;
        sheetOptions.hintDigit = file.hint;
        setProblem(file.problems.front());
        switch (file.job) {
            case Job::AnswerSheet:
                host.press(keys::Enter);
                printAnswerSheet();
                break;
            case Job::ProblemSheet:
                // The hint chooser keeps the hint, then the paper is confirmed.
                host.press(keys::Enter).press(keys::Enter);
                printProblemSheets(problemMenu);
                break;
            case Job::BatchWithAnswers: {
                sheetOptions.problemCount = static_cast<std::uint16_t>(file.problems.size());
                sheetOptions.withAnswers = 1;
                sheetOptions.problemSheet = 1;
                sheetOptions.sheetOutput = SheetOutput::Printer;
                // The problems after the first are given, as daxo --sheets --problem gives them.
                batch = this;
                BatchSteps steps;
                steps.nextProblem = [](int p) {
                    batch->setProblem(batch->GetParam().problems[static_cast<std::size_t>(p - 1)]);
                };
                produceBatch(steps);
                break;
            }
        }
        EXPECT_TRUE(host.scriptDone());
        return host.printer;
    }
    static inline PrintJobFilesTest* batch = nullptr;
};

TEST_P(PrintJobFilesTest, FileHoldsWhatTheGamePrints) {
    const JobFile& file = GetParam();
    const std::string bytes = printed(file);
    ASSERT_FALSE(bytes.empty());
    if (const char* rewrite = std::getenv("DAXO_REWRITE_PRINT_JOBS");
        rewrite && std::string(rewrite) == "1") {
        writeBytes(printJobFile(file.name), bytes);
        std::printf("rewrote %s\n", printJobFile(file.name).c_str());
    }
    EXPECT_EQ(printJob(file.name), bytes)
        << file.name << " is not what the game prints; DAXO_REWRITE_PRINT_JOBS=1 writes it afresh";
}

INSTANTIATE_TEST_SUITE_P(TestsHost, PrintJobFilesTest, ::testing::ValuesIn(JobFiles),
                         [](const ::testing::TestParamInfo<JobFile>& job) {
                             std::string name = job.param.name;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace daxo
