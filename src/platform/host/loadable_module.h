// Parts of the real host kept in loadable modules (in the module folder of an
// installed program, beside the executable in the build tree), so that the
// libraries only they need (printing, the sound device, the window) are loaded
// on first use and not at start-up.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/host/print_queue.h"
#include "platform/host/progress_chart.h"

namespace daxo {

class FmOutput;
class Host;

// What the printing module (daxo_print.so) offers the printer.
struct PrintModule {
    std::optional<std::string> (*renderPdf)(std::string_view job);
    QueueState (*defaultQueueState)();
    // The paper of the job's pages, by the name a print queue knows it by.
    std::string_view (*paperMedia)(std::string_view job);
    bool (*sendToQueue)(std::string_view pdf, std::string_view media);
    // renderPdf with up to sheetsPerPage sheets on a page where they fit.
    std::optional<std::string> (*renderPdfPacked)(std::string_view job, int sheetsPerPage);
    // The game log's progress as a picture (daxo --history --chart).
    std::optional<std::string> (*renderProgressChart)(const std::vector<ChartSeries>& series,
                                                      ChartFormat format);
};

// The printing module, loaded on the first call; null when it is missing or
// does not load (then no PDF can be made, as without its libraries).
const PrintModule* printModule();

// The sound device from the sound module (daxo_sound.so), loaded on the first
// call; null when the module is missing, does not load, or finds no device.
FmOutput* openSoundModuleDevice();

// True when the environment names a display a window can be opened on
// (DISPLAY or WAYLAND_DISPLAY).
bool displayAvailable();

// The host in a window, from the window module (daxo_window.so); null, with
// the reason in error, when the module is missing or no window opens.
Host* openWindowModuleHost(std::string& error);

}  // namespace daxo

// The entry points the modules export.
extern "C" {
using DaxoPrintModuleEntry = const daxo::PrintModule* (*)();
using DaxoSoundOpenEntry = daxo::FmOutput* (*)();
// closeFiles is the program's closeFilesForStop: the module's own copy of the
// platform layer holds none of the game's files.
using DaxoWindowOpenEntry = daxo::Host* (*)(std::string* error, void (*closeFiles)());
}
