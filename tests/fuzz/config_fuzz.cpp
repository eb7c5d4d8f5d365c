// Any bytes as DAXO.CFG, loaded as at start-up and brought into range.
//
// A fatal stop (a line over 1 KB) is a normal end.  Where the program goes on,
// every field lies in its range, and a save followed by a load gives back what
// was saved.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "frame/startup.h"
#include "state/settings.h"
#include "support/test_host.h"

namespace daxo {
namespace {

[[noreturn]] void fail(const char* what, long value) {
    std::fprintf(stderr, "DAXO.CFG: %s (%ld)\n", what, value);
    std::abort();
}

void checkRanges(const Settings& s) {
    if (s.digitCount < 4 || s.digitCount > 29) fail("digitCount out of range", s.digitCount);
    if (s.lineStyle < 1 || s.lineStyle > 4) fail("lineStyle out of range", s.lineStyle);
    if (s.recordMode < 0 || s.recordMode > 2) fail("recordMode out of range", s.recordMode);
    for (std::uint16_t flag : {s.tileDisplay, s.inputMode, s.fmBeep, s.useMouse, s.reverseColourMode})
        if (flag > 1) fail("a two-valued field out of range", flag);
    if (s.useMouse != s.mouseInitialised)
        fail("the mouse in use and its initialisation disagree", s.useMouse);
}

bool sameSaved(const Settings& a, const Settings& b) {
    return a.digitCount == b.digitCount && a.tileDisplay == b.tileDisplay && a.inputMode == b.inputMode &&
           a.recordMode == b.recordMode && a.lineStyle == b.lineStyle && a.fmBeep == b.fmBeep &&
           a.useMouse == b.useMouse && a.reverseColourMode == b.reverseColourMode &&
           a.timerAdjust == b.timerAdjust;
}

}  // namespace
}  // namespace daxo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace daxo;
    TestHost host;
    resetProgramState();
    setHost(&host);
    host.files[ConfigFileName] = std::string(reinterpret_cast<const char*>(data), size);
    try {
        loadSettings();
    } catch (const ProgramExit& e) {
        if (e.code != 1) fail("a stop while loading that is not the fatal stop", e.code);
        return 0;
    }
    bringSettingsIntoRange();
    checkRanges(settings);

    const Settings clamped = settings;
    saveSettings();  // stores recordMode − 1, which a load takes back as it stands
    loadSettings();
    Settings expected = clamped;
    expected.recordMode = clamped.recordMode - 1;
    if (!sameSaved(settings, expected)) fail("saved and loaded, a different setting", settings.digitCount);
    return 0;
}
