// What daxo --sheets and daxo --history say, in each language the locale
// asks for: Japanese for LC_ALL, LC_MESSAGES or LANG of ja, English otherwise;
// the table of --history within 80 columns in both.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/wording.h"
#include "e2e/locales.h"
#include "e2e/tmux_session.h"

namespace daxo::e2e {
namespace {

using Environment = std::map<std::string, std::string>;

// Only the variables given choose the language.
Environment locale(Environment chosen) {
    // emplace leaves a key that is already there alone, so the chosen values stay and the other
    // variables become empty, which the locale lookup treats as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) chosen.emplace(name, "");
    return chosen;
}

const Environment Japanese = locale({{"LANG", "ja_JP.UTF-8"}}), English = locale({{"LANG", "C.UTF-8"}});

ProcessResult daxoIn(const std::string& directory, const std::vector<std::string>& words,
                     const Environment& env) {
    // The shell takes the directory as $0 and the program with its words as "$@", so no argument
    // needs quoting; exec puts daxo in the shell's place, and the exit code is its own.
    std::vector<std::string> argv{"sh", "-c", "cd \"$0\" && exec \"$@\"", directory, DAXO_BINARY};
    argv.insert(argv.end(), words.begin(), words.end());
    return runProcess(argv, "/dev/null", env);
}

class Languages : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running.
        if (!haveJapaneseLocale()) GTEST_SKIP() << "no ja_JP.UTF-8 locale, and localedef could not make it";
    }
    PreparedDirectory dir{""};
};

// Runs each command line once per language and compares the whole of stderr, where the summary of
// a successful run is expected too.
TEST_F(Languages, SheetsSpeaksTheLanguageTheLocaleAsksFor) {
    struct Case {
        std::vector<std::string> words;
        std::string english, japanese;
    } cases[] = {
        {{"--text", "--count", "1", "--digits", "5", "--seed", "1"},
         "daxo --sheets: 1 problem of 5 digits, 1 sheet, to DAXO_Q.TXT\n",
         "daxo --sheets: 1 問（5 桁）、用紙 1 枚、出力先 DAXO_Q.TXT\n"},
        {{"--text", "--count", "5", "8"},
         "daxo --sheets: '8' is no option (see daxo --help for the options of --sheets)\n",
         "daxo --sheets: 「8」はオプションではありません (--sheets のオプションは daxo --help "
         "を見てください)\n"},
        {{"--text", "--cout", "5"},
         "daxo --sheets: unknown option '--cout'; did you mean --count?\n",
         "daxo --sheets: 「--cout」というオプションはありません。--count のことですか？\n"},
        {{"--text", "--hint", "11"},
         "daxo --sheets: --hint takes none, 0 … 9 or rotate, not '11'\n",
         "daxo --sheets: --hint の値は none、0 … 9、rotate のどれかです。「11」ではありません\n"},
        {{"--pdf", "no/such/x.pdf", "--count", "1"},
         "daxo --sheets: could not write no/such/x.pdf: No such file or directory\n",
         "daxo --sheets: no/such/x.pdf を書けませんでした: そのようなファイルやディレクトリはありません\n"},
        {{"--count", "1"},
         "daxo --sheets: one of --pdf FILE, --print, --text is needed\n",
         "daxo --sheets: --pdf ファイル、--print、--text のどれかが要ります\n"},
    };
    for (const Case& c : cases) {
        // The shortest case has two words, so index 1 exists in each.
        SCOPED_TRACE(c.words[1]);
        std::vector<std::string> words{"--sheets"};
        words.insert(words.end(), c.words.begin(), c.words.end());
        EXPECT_EQ(withoutSanitizerNote(daxoIn(dir.path(), words, English).err), c.english);
        EXPECT_EQ(withoutSanitizerNote(daxoIn(dir.path(), words, Japanese).err), c.japanese);
    }
    // LC_ALL before LC_MESSAGES before LANG.
    const std::vector<std::string> bad{"--sheets", "--count", "1"};
    const std::string english = "daxo --sheets: one of --pdf FILE, --print, --text is needed\n";
    EXPECT_EQ(daxoIn(dir.path(), bad, locale({{"LC_ALL", "C.UTF-8"}, {"LANG", "ja_JP.UTF-8"}})).err, english);
    // Only a difference from the English text is asked for here; the Japanese wording itself is
    // compared in the last case above.
    EXPECT_NE(daxoIn(dir.path(), bad, locale({{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "C.UTF-8"}})).err,
              english);
    EXPECT_EQ(daxoIn(dir.path(), bad, locale({})).err, english);
}

TEST_F(Languages, HistoryFitsEightyColumnsInBothLanguages) {
    {
        // The block closes the stream, so the log is completely written before daxo reads it;
        // binary mode keeps the \r\n as given.
        std::ofstream log(dir.path() + "/DAXO_LOG.CSV", std::ios::binary);
        log << "date,time,digits,problem,seconds,right,wrong,result\r\n";
        // Forty games of 29 digits make wide rows: the dates run from 10 to 29 twice, and the
        // seconds grow from 99990 to 100029, six digits from i = 10 on, except for 12345 at i = 3.
        for (int i = 0; i < 40; ++i)
            log << "2026-12-" << (10 + i % 20) << ",10:00:" << (10 + i) << ",29," << std::string(29, '7')
                << "," << (i == 3 ? 12345 : 99990 + i) << ",400,9,done\r\n";
        // A stopped game has an empty seconds field, and its 4 digits add a second group.
        log << "2026-11-01,10:00:00,4,1234,,0,0,stopped\r\n";
    }
    for (const Environment* env : {&English, &Japanese}) {
        ProcessResult r = daxoIn(dir.path(), {"--history"}, *env);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::istringstream lines(r.out);
        std::string line, first;
        std::getline(lines, first);
        // rfind with position 0 matches only at the start, so this is a prefix test.
        EXPECT_EQ(first.rfind(env == &English ? "digits  games  stopped" : "桁数    回数   やめた", 0), 0u)
            << first;
        // Going back to the start puts the heading under the width check as well.
        for (lines.seekg(0); std::getline(lines, line);) EXPECT_LE(columnsOf(line), 80u) << line;
    }
    // The log holds only games of 29 and 4 digits, so asking for 9 finds none.
    EXPECT_EQ(daxoIn(dir.path(), {"--history", "--digits", "9"}, Japanese).out,
              "DAXO_LOG.CSV には 9 桁のゲームがまだありません。\n");
}

}  // namespace
}  // namespace daxo::e2e
