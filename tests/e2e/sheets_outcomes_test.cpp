// What a daxo --sheets run leaves and says: the reason of a write that
// failed, no temporary file after a signal, only the sheet files it made,
// and a summary that gives back what the clock chose.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "e2e/tmux_session.h"

namespace daxo::e2e {
namespace {

// Each test runs the built binary through sh in a fresh directory, then checks the exit code, the
// whole or part of standard error, and the names or contents left behind. The text in before goes
// straight ahead of the cd, so it must end in its own separator and change directory itself if it
// needs to. Variables, ignored signals and limits set there reach the binary, because exec
// replaces the same shell. The arguments stand unquoted for the shell to split.
ProcessResult sheetsIn(const std::string& directory, const std::string& arguments,
                       const std::string& before = {}) {
    return runProcess(
        {"sh", "-c", before + "cd '" + directory + "' && exec '" DAXO_BINARY "' --sheets " + arguments});
}

// Directories and dot files count too, but nothing below the top level, so a comparison with this
// set notices any stray entry.
std::set<std::string> namesIn(const std::string& directory) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(SheetsOutcomes, AWriteThatFailsSaysWhyAndWhichFileAndLeavesNoTemporaryFile) {
    struct Case {
        // setUp is shell text ending in "; ", since sheetsIn adds its cd right behind it. With
        // XFSZ ignored, a write past the limit returns an error instead of raising the signal,
        // which is where "File too large" comes from.
        std::string setUp, arguments, message;
    } cases[] = {
        {"", "--pdf no/such/folder/x.pdf --count 1",
         "could not write no/such/folder/x.pdf: No such file or directory"},
        {"mkdir out.pdf; ", "--pdf out.pdf --count 1", "could not write out.pdf: Is a directory"},
        {"ln -s elsewhere.pdf out.pdf; ", "--pdf out.pdf --count 1",
         "could not write out.pdf: it is a symbolic link, which is not followed"},
        {"trap '' XFSZ; ulimit -f 8; ", "--text --count 999 --digits 29",
         "could not write DAXO_Q.TXT: File too large"},
        // The PDF is written as it is made: the disk fills up in the middle of it.
        {"trap '' XFSZ; ulimit -f 8; ", "--pdf big.pdf --count 50 --digits 29",
         "could not write big.pdf: File too large"},
        {"mkdir DAXO_PRN.TXT; DAXO_PRINTER=text; export DAXO_PRINTER; ", "--print --count 1",
         "DAXO_PRN.TXT could not be written: Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        PreparedDirectory dir("");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the binary starts. For the --text case this is the very file the run would replace.
        std::ofstream(dir.path() + "/DAXO_Q.TXT") << "yesterday\r\n";
        // The extra cd makes the links and folders of setUp land in the test's directory, as
        // sheetsIn changes to it only afterwards.
        ProcessResult r = sheetsIn(dir.path(), c.arguments, "cd '" + dir.path() + "' && " + c.setUp);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(withoutSanitizerNote(r.err), "daxo --sheets: " + c.message + "\n");
        // Checking the ending catches a leftover temporary file whatever sheet or PDF it was meant
        // for.
        for (const std::string& name : namesIn(dir.path())) EXPECT_FALSE(name.ends_with(".NEW")) << name;
        EXPECT_EQ(fileIn(dir.path(), "DAXO_Q.TXT"), "yesterday\r\n");
    }
}

TEST(SheetsOutcomes, ASignalThatEndsTheRunLeavesNoTemporaryFile) {
    // The file-size limit makes a write fail in the middle of the batch (its
    // signal does not end the run); an interrupt a moment after the start,
    // while the batch is being written.
    struct Case {
        // Stands directly before the quoted binary path, so it must end in something that runs the
        // next word. sheetsIn cannot be used here because timeout has to come between exec and the
        // binary.
        std::string start;
        int exitCode;  // -1: the interrupt may come after the end
    } cases[] = {{"ulimit -f 8; exec", 1}, {"exec timeout -s INT 0.05", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        PreparedDirectory dir("");
        std::ofstream(dir.path() + "/DAXO_Q.TXT") << "yesterday\r\n";
        ProcessResult r =
            runProcess({"sh", "-c",
                        "cd '" + dir.path() + "' && " + c.start +
                            " '" DAXO_BINARY "' --sheets --text --count 999 --digits 29 --answers"});
        // With -1 two endings are right: 0 if the batch was done within 0.05 seconds, or the
        // status timeout gives after sending the interrupt.
        if (c.exitCode >= 0) { EXPECT_EQ(r.exitCode, c.exitCode) << r.err; }
        for (const std::string& name : namesIn(dir.path())) EXPECT_FALSE(name.ends_with(".NEW")) << name;
        // A run that finished in time has rightly replaced the old sheet, so yesterday's text is
        // required only after a failure.
        if (r.exitCode != 0) { EXPECT_EQ(fileIn(dir.path(), "DAXO_Q.TXT"), "yesterday\r\n"); }
    }
}

TEST(SheetsOutcomes, ATextRunLeavesExactlyTheSheetFilesItMadeAndSaysWhatItRemoved) {
    struct Step {
        std::string arguments;
        std::set<std::string> files;
        // The end of the summary line; empty means that nothing may be reported as removed.
        std::string note;
    };
    std::set<std::string> numbered12, numbered3{"DAXO_Q01.TXT", "DAXO_Q02.TXT", "DAXO_Q03.TXT"};
    for (int p = 1; p <= 12; ++p) {
        // Two digits with a leading zero: 9 gives "09", 12 gives "12".
        const std::string n = (p < 10 ? "0" : "") + std::to_string(p);
        numbered12.insert("DAXO_Q" + n + ".TXT");
        numbered12.insert("DAXO_A" + n + ".TXT");
    }
    // The steps of one run share a directory, so each meets the files of the step before. Twelve
    // problems with answers leave 24 files; the next step writes Q01 to Q03 again and removes the
    // other 21, nine Q and twelve A. Three removed files are named singly, 21 by the first and
    // last.
    const std::vector<std::vector<Step>> runs{
        {{"--count 50 --answers", {"DAXO_Q.TXT", "DAXO_A.TXT"}, ""},
         {"--count 3", {"DAXO_Q.TXT"}, "; removed DAXO_A.TXT, left from an earlier run"}},
        {{"--one-file-per-problem --count 12 --answers", numbered12, ""},
         {"--one-file-per-problem --count 3", numbered3,
          "; removed 21 files (DAXO_Q04.TXT … DAXO_A12.TXT), left from an earlier run"},
         {"--count 1",
          {"DAXO_Q.TXT"},
          "; removed DAXO_Q01.TXT, DAXO_Q02.TXT, DAXO_Q03.TXT, left from an earlier run"}},
    };
    for (const std::vector<Step>& steps : runs) {
        PreparedDirectory dir("");
        std::ofstream(dir.path() + "/notes.txt") << "mine\n";
        // Its name begins like a sheet's but goes on, so a removal that matched only the beginning
        // would be noticed.
        std::filesystem::create_directory(dir.path() + "/DAXO_A01.TXT.d");
        for (const Step& step : steps) {
            SCOPED_TRACE(step.arguments);
            ProcessResult r = sheetsIn(dir.path(), "--text --digits 5 --seed 1 " + step.arguments);
            // Stops the test here, since the next step relies on the files this one leaves.
            ASSERT_EQ(r.exitCode, 0) << r.err;
            std::set<std::string> expected = step.files;
            expected.insert({"notes.txt", "DAXO_A01.TXT.d"});
            EXPECT_EQ(namesIn(dir.path()), expected);
            EXPECT_TRUE(withoutSanitizerNote(r.err).ends_with(step.note + "\n")) << r.err;
            // An empty note makes the check above match any text ending in a newline, so the
            // absence of a removal needs its own check.
            if (step.note.empty()) { EXPECT_EQ(r.err.find("removed"), std::string::npos) << r.err; }
        }
    }
}

TEST(SheetsOutcomes, TheSummaryCountsInTheSingularAndGivesTheClocksSeedToMakeTheSameSheetsAgain) {
    // Two directories keep the first run's sheet for the comparison and spare the second any file
    // to remove.
    PreparedDirectory clock(""), again("");
    ProcessResult one = sheetsIn(clock.path(), "--text --count 1 --digits 6");
    ASSERT_EQ(one.exitCode, 0) << one.err;
    const std::string start = "daxo --sheets: 1 problem of 6 digits, 1 sheet, seed ";
    ASSERT_EQ(one.err.rfind(start, 0), 0u) << one.err;
    // The seed runs from the end of start to the next comma: "seed 123, to" would give "123".
    const std::string seed = one.err.substr(start.size(), one.err.find(',', start.size()) - start.size());
    ProcessResult seeded = sheetsIn(again.path(), "--text --count 1 --digits 6 --seed " + seed);
    ASSERT_EQ(seeded.exitCode, 0) << seeded.err;
    EXPECT_EQ(withoutSanitizerNote(seeded.err),
              "daxo --sheets: 1 problem of 6 digits, 1 sheet, to DAXO_Q.TXT\n")
        << "given, not repeated";
    EXPECT_EQ(fileIn(again.path(), "DAXO_Q.TXT"), fileIn(clock.path(), "DAXO_Q.TXT"));
}

TEST(SheetsOutcomes, AnUnknownPrinterSettingIsNamed) {
    PreparedDirectory dir("");
    ProcessResult r =
        sheetsIn(dir.path(), "--print --count 1 --seed 1", "DAXO_PRINTER=bogus; export DAXO_PRINTER; ");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string err = withoutSanitizerNote(r.err);
    EXPECT_EQ(err.rfind("daxo --sheets: DAXO_PRINTER=bogus names no way of printing (queue, pdf or text)", 0),
              0u)
        << err;
    // The notice is followed by exactly one more line, and the run still succeeds.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
}

}  // namespace
}  // namespace daxo::e2e
