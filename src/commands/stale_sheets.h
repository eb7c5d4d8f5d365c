// The sheet files of the game's file action left from an earlier run: after
// a daxo --sheets --text run, the directory holds exactly the files it made.
#pragma once

#include <string>
#include <vector>

#include "host/batch/batch_host.h"

namespace daxo {

// Removes every regular file of the names the file action writes
// (DAXO_Q.TXT, DAXO_A.TXT, DAXO_Q01.TXT … DAXO_A99.TXT) that the host did
// not just put in place; the names removed.
std::vector<std::string> removeStaleSheets(BatchHost& host);

// "; removed DAXO_A.TXT, left from an earlier run", or nothing.
std::string staleSheetsNote(const std::vector<std::string>& removed);

}  // namespace daxo
