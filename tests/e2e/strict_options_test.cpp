// Every word on daxo's command line is an option, its value or a switch:
// anything else stops the program before it writes or starts anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/tmux_session.h"

namespace daxo::e2e {
namespace {

// Feeds whole command lines to the built binary and checks which it refuses and which it takes.
// wordsOf splits a line at white space, with no quoting, and daxoIn passes each word on as an
// argument of its own, so the shell neither splits nor expands it. Each line gets a fresh
// directory, where a file or its absence shows whether the run got as far as writing.
std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The binary started in directory with these words.
ProcessResult daxoIn(const std::string& directory, const std::string& words) {
    // After the script, sh takes the first word as $0 and the rest as $@: the directory goes to
    // cd, the binary and its words to exec.
    std::vector<std::string> argv{"sh", "-c", "cd \"$0\" && exec \"$@\"", directory, DAXO_BINARY};
    for (const std::string& w : wordsOf(words)) argv.push_back(w);
    return runProcess(argv);
}

TEST(StrictOptions, AStrayWordATypoOrAnOptionAsAValueExitsTwoWithOneLineAndWritesNothing) {
    // The second text need only occur somewhere in the error line, so some rows give just the part
    // that matters. "/L" without a number is refused here, while "/L20" is taken in the next test.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"--sheets --text --count 5 8", "daxo --sheets: '8' is no option"},
        {"--sheets --text -count 5", "unknown option '-count'; did you mean --count?"},
        {"--sheets --text -d 8", "unknown option '-d' (see daxo --help"},
        {"--sheets --text extra", "'extra' is no option"},
        {"--sheets --text --cout 5", "did you mean --count?"},
        {"--sheets --text --count 5 --count 6", "--count is given twice"},
        {"--sheets --pdf --text", "--pdf takes a file name, not the option '--text'"},
        {"--sheets --text --hint --left", "--hint takes none, 0 … 9 or rotate, not the option '--left'"},
        {"--sheets --text --seed --count", "--seed takes 0 … 999999, not the option '--count'"},
        {"--sheets --text /x", "unknown option '/x'"},
        {"--sheets --text /Mouse", "unknown option '/Mouse'"},
        {"--sheets --text /L", "unknown option '/L'"},
        {"--sheet --count 5 --text", "daxo: unknown option '--sheet'; did you mean --sheets?"},
        {"-sheets --text", "did you mean --sheets?"},
        {"/M --sheets --text", "daxo: --sheets goes before every other word"},
        {"--windw", "did you mean --window?"},
        {"--help --versio", "did you mean --version?"},
        {"--history --digit 5", "daxo --history: unknown option '--digit'; did you mean --digits?"},
        {"--history 7", "daxo --history: '7' is no option"},
        {"--history --chart --digits",
         "--chart takes a file ending in .svg, .png or .pdf, not the option '--digits'"},
        {"--history --digits 5 --digits 6", "--digits is given twice"},
    };
    for (const auto& [words, message] : cases) {
        SCOPED_TRACE(words);
        PreparedDirectory dir("");
        ProcessResult r = daxoIn(dir.path(), words);
        // 2 marks a command line that was refused, apart from the 1 of a run that failed later.
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        // Counting newlines catches a second message or a usage text printed after the first.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    }
}

TEST(StrictOptions, SwitchesAsTheGameReadsThemAreTakenBySheets) {
    // wordsOf splits only at blanks, so "/b,/V" arrives as one word holding two switches, one of
    // them in lower case.
    for (const char* words : {"--sheets --text --count 1 /L20", "--sheets --text --count 1 /b,/V /f"}) {
        SCOPED_TRACE(words);
        PreparedDirectory dir("");
        ProcessResult r = daxoIn(dir.path(), words);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(std::filesystem::exists(dir.path() + "/DAXO_Q.TXT"));
    }
}

}  // namespace
}  // namespace daxo::e2e
