// The program-wide records every layer above reads.
#pragma once

namespace daxo {

// Every record of this folder back to its state at program start, and the
// platform bound to the settings it follows (the colour mode, the tenth wait).
void resetState();

}  // namespace daxo
