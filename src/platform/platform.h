// Everything the game may use of the machine.
#pragma once

#include "common/sjis.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/fm_sound.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/printer.h"
#include "platform/program_end.h"
#include "platform/screen.h"
#include "platform/text.h"

namespace daxo {

// Every record of the platform layer back to its state at program start.
void resetPlatformState();

}  // namespace daxo
