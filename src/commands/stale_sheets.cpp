/*
 * Deletes sheet files that the current run did not put in place and words a note about them. The
 * host's committed list decides what stays, so the run's own files must be committed before
 * removeStaleSheets is called; its result then feeds staleSheetsNote.
 */
#include "commands/stale_sheets.h"

#include <algorithm>

#include "commands/messages.h"
#include "sheets/sheet_files.h"

namespace daxo {

namespace {

constexpr int MostNumbered = 99;

std::vector<std::string> sheetFileNames() {
    std::vector<std::string> names{"DAXO_Q.TXT", "DAXO_A.TXT"};
    for (int p = 1; p <= MostNumbered; ++p) names.push_back(problemFileName(p));
    for (int p = 1; p <= MostNumbered; ++p) names.push_back(answerFileName(problemFileName(p)));
    return names;
}

}  // namespace

std::vector<std::string> removeStaleSheets(BatchHost& host) {
    const std::vector<std::string>& made = host.committed();
    std::vector<std::string> removed;
    for (const std::string& name : sheetFileNames())
        if (std::find(made.begin(), made.end(), name) == made.end() && host.removeFile(name))
            removed.push_back(name);
    return removed;
}

std::string staleSheetsNote(const std::vector<std::string>& removed) {
    if (removed.empty()) return {};
    std::string names;
    if (removed.size() <= 3) {
        for (const std::string& name : removed) names += (names.empty() ? "" : ", ") + name;
    } else {
        // The list keeps the order of sheetFileNames, so DAXO_Q.TXT, DAXO_A.TXT, DAXO_Q01.TXT and
        // DAXO_A01.TXT give "4 files (DAXO_Q.TXT … DAXO_A01.TXT)".
        names =
            say(tr("%s files (%s … %s)"), {std::to_string(removed.size()), removed.front(), removed.back()});
    }
    return say(tr("; removed %s, left from an earlier run"), {names});
}

}  // namespace daxo
