// The command-line switches /L, /M, /B, /V and /F.
#pragma once

namespace daxo {

void applyCommandLine();

}  // namespace daxo
