#include "host/web/browser_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "host/console/dos_keys.h"
#include "host/console/local_date.h"
#include "host/console/unicode_text.h"
#include "host/sound/fm_synth.h"
#include "host/system/posix_files.h"
#include "host/web/print_page.h"
#include "host/web/screen_text.h"

// The page's side of the host lives in page.js, as the object daxoPage.
// clang-format off
EM_JS(int, daxo_js_next_input, (char* buffer, int size), {
    var event = daxoPage.nextInput();
    if (event === null) return -1;
    return stringToUTF8(event, buffer, size);
});
EM_JS(void, daxo_js_rest, (int ms, int wakeOnInput), {
    Asyncify.handleSleep(function(wakeUp) { daxoPage.rest(ms, wakeOnInput, wakeUp); });
});
EM_JS(void, daxo_js_store_files, (), {
    Asyncify.handleSleep(function(wakeUp) { daxoPage.storeFiles(wakeUp); });
});
EM_JS(void, daxo_js_rest_until_seen, (), {
    Asyncify.handleSleep(function(wakeUp) { daxoPage.restUntilSeen(wakeUp); });
});
EM_JS(int, daxo_js_hides, (), { return daxoPage.hides; });
EM_JS(void, daxo_js_preparing, (int on), { daxoPage.preparing(on !== 0); });
EM_JS(void, daxo_js_show_text, (const char* html), { daxoPage.showText(UTF8ToString(html)); });
EM_JS(void, daxo_js_say, (const char* text), { daxoPage.say(UTF8ToString(text)); });
EM_JS(void, daxo_js_place, (const char* place), { daxoPage.place(UTF8ToString(place)); });
EM_JS(void, daxo_js_show_pixels, (const std::uint32_t* pixels, int x, int y, int width, int height), {
    daxoPage.showPixels(HEAPU8.subarray(pixels, pixels + 640 * 400 * 4), x, y, width, height);
});
EM_JS(void, daxo_js_bell, (int count), { daxoPage.bell(count); });
EM_JS(int, daxo_js_sample_rate, (), { return daxoPage.sampleRate(); });
EM_JS(void, daxo_js_tone, (const float* samples, int count), {
    daxoPage.tone(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
});
EM_JS(void, daxo_js_pointer, (int shown), { daxoPage.pointer(shown !== 0); });
EM_JS(void, daxo_js_print, (const char* pageSize, const char* html), {
    daxoPage.print(UTF8ToString(pageSize), UTF8ToString(html));
});
EM_JS(void, daxo_js_ended, (int code), { daxoPage.ended(code); });
EM_JS(double, daxo_js_date_ms, (), { return Date.now(); });
// clang-format on

namespace daxo {

namespace {

// A program that runs without waiting (a batch of sheets with no pauses)
// still gives the page back this often, so that it shows its progress and
// takes in an ESC.
constexpr double LongestRunMs = 50;

struct NamedKey {
    std::string_view name;  // KeyboardEvent.key
    DosKey key;
};

constexpr NamedKey NamedKeys[] = {
    {"ArrowUp", DosKey::Up},
    {"ArrowDown", DosKey::Down},
    {"ArrowLeft", DosKey::Left},
    {"ArrowRight", DosKey::Right},
    {"F1", DosKey::F1},
    {"F2", DosKey::F2},
    {"F3", DosKey::F3},
    {"F4", DosKey::F4},
    {"F5", DosKey::F5},
    {"F6", DosKey::F6},
    {"F7", DosKey::F7},
    {"F8", DosKey::F8},
    {"F9", DosKey::F9},
    {"F10", DosKey::F10},
    {"Home", DosKey::Home},
    {"End", DosKey::End},
    {"Insert", DosKey::Insert},
    {"Delete", DosKey::Delete},
    {"PageUp", DosKey::PageUp},
    {"PageDown", DosKey::PageDown},
    {"Backspace", DosKey::Backspace},
    {"Tab", DosKey::Tab},
    {"Escape", DosKey::Escape},
    {"Enter", DosKey::Enter},
};

// The keys that type no character, as a DOS console gave them.
std::string_view keyBytes(std::string_view name) {
    for (const NamedKey& k : NamedKeys)
        if (k.name == name) return dosKeyBytes(k.key);
    return OtherKeyBytes;
}

}  // namespace

BrowserHost::BrowserHost() = default;

void BrowserHost::write(std::string_view bytes) {
    payOwedTime();
    console_.feed(bytes);
    dirty_ = true;
}

void BrowserHost::flush() {
    if (console_.bellCount() != bellsShown_) {
        daxo_js_bell(static_cast<int>(console_.bellCount() - bellsShown_));
        bellsShown_ = console_.bellCount();
    }
    if (!dirty_) return;
    dirty_ = false;
    // The cursor stays shown: a blinking one would wake the page twice a second.
    PixelRect drawn = pixels_.update(console_, true);
    if (!drawn.empty()) daxo_js_show_pixels(pixels_.pixels(), drawn.x, drawn.y, drawn.width, drawn.height);
    std::string text = screenHtml(console_);
    if (text != shownText_) {
        shownText_ = std::move(text);
        daxo_js_show_text(shownText_.c_str());
        const std::string said = news_.look(console_);
        if (news_.place() != placeShown_) {
            placeShown_ = news_.place();
            daxo_js_place(placeName(placeShown_));
        }
        if (!said.empty()) daxo_js_say(said.c_str());
    }
}

// Events from the page: "k" and a key name, "t" and the characters typed (an
// IME's too), "m" and the left and right buttons ("0"/"1") then "x,y" in
// mouse units.
void BrowserHost::readInput() {
    char event[512];
    while (daxo_js_next_input(event, sizeof event) > 0) {
        std::string_view e = event;
        std::string_view rest = e.substr(1);
        if (e[0] == 'k') {
            keys_.push(keyBytes(rest));
        } else if (e[0] == 't') {
            keys_.push(typedTextBytes(rest));
        } else if (e[0] == 'm' && rest.size() >= 2) {
            MouseReport r;
            r.left = rest[0] == '1';
            r.right = rest[1] == '1';
            std::string coordinates(rest.substr(2));
            char* end = nullptr;
            r.x = static_cast<int>(std::strtol(coordinates.c_str(), &end, 10));
            if (end && *end == ',') r.y = static_cast<int>(std::strtol(end + 1, nullptr, 10));
            mouseQueue_.push_back(r);
        }
    }
}

void BrowserHost::rest(int ms, bool wakeOnInput) {
    flush();
    if (filesChanged_) storeFiles();
    daxo_js_rest(ms, wakeOnInput ? 1 : 0);
    lastRestMs_ = emscripten_get_now();
}

void BrowserHost::storeFiles() {
    filesChanged_ = false;
    daxo_js_store_files();
}

int BrowserHost::readKeyByte() {
    payOwedTime();
    if (keys_.empty()) readInput();
    return keys_.pop();
}

// Nothing the game looks at can change before input comes (keys, the mouse)
// or the clock's next second: until then the page is given back to the
// browser, with no timer running or one to that second.  A look at nothing
// in particular takes in input and goes on.
void BrowserHost::idle(WaitFor what) {
    payOwedTime();
    readInput();
    if ((what.keys && !keys_.empty()) || (what.mouse && !mouseQueue_.empty())) what = WaitFor{};
    const bool input = what.keys || what.mouse;
    if (!input && !what.clockSecond) {
        flush();
        if (emscripten_get_now() - lastRestMs_ >= LongestRunMs) rest(0, true);
        return;
    }
    int ms = -1;
    // The same clock as timeOfDay's.
    if (what.clockSecond) ms = static_cast<int>(1000 - static_cast<long long>(daxo_js_date_ms()) % 1000);
    rest(ms, input);
    readInput();
}

bool BrowserHost::mouseOpen() {
    payOwedTime();
    return true;
}

void BrowserHost::mouseClose() { mousePointer(false); }

void BrowserHost::mousePointer(bool shown) {
    payOwedTime();
    daxo_js_pointer(shown ? 1 : 0);
}

// The oldest state the game has not seen, else the present one: a press and
// its release between two reads are both seen.
MouseReport BrowserHost::mouseState() {
    payOwedTime();
    readInput();
    if (!mouseQueue_.empty()) {
        mouse_ = mouseQueue_.front();
        mouseQueue_.pop_front();
    }
    return mouse_;
}

void BrowserHost::tone(int n) {
    payOwedTime();
    int rate = daxo_js_sample_rate();
    if (rate <= 0) return;  // no sound before the player's first key or click
    std::vector<float> samples = synthesiseNote(n, rate);
    daxo_js_tone(samples.data(), static_cast<int>(samples.size()));
}

TimeOfDay BrowserHost::timeOfDay() {
    payOwedTime();
    return localTimeOfDay(static_cast<std::time_t>(daxo_js_date_ms() / 1000));
}

// The game's unit waits are owed time: a run of them is one rest, to the end
// of the last, taken when the game next does anything the player could time
// (files and the printer need not wait).  Keys typed meanwhile stay queued.
void BrowserHost::sleepUntil(UnitSchedule::Clock::time_point unitsEnd) {
    const auto ms =
        std::chrono::ceil<std::chrono::milliseconds>(unitsEnd - UnitSchedule::Clock::now()).count();
    if (ms > 0) rest(static_cast<int>(ms), false);
}

void BrowserHost::afterFileClosed(bool replacing) {
    if (replacing)
        storeFiles();
    else
        filesChanged_ = true;
}

int BrowserHost::fileOpenAppend(std::string_view name, AppendStart& start) {
    const int handle = SystemHost::fileOpenAppend(name, start);
    if (name == "DAXO_LOG.CSV") logHandle_ = handle;
    return handle;
}

bool BrowserHost::fileWrite(int handle, std::string_view bytes) {
    for (std::string_view rest = bytes; handle == logHandle_ && !rest.empty();) {
        const std::size_t end = std::min(rest.find_first_of("\r\n"), rest.size());
        if (auto outcome = outcomeOfLogLine(rest.substr(0, end))) news_.gameEnded(*outcome);
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return SystemHost::fileWrite(handle, bytes);
}

bool BrowserHost::fileClose(int handle, bool durable) {
    if (handle == logHandle_) logHandle_ = -1;
    return SystemHost::fileClose(handle, durable);
}

bool BrowserHost::fileCloseReplacing(int handle, bool keep) {
    if (!leaving_) return SystemHost::fileCloseReplacing(handle, keep);
    return posixFiles::closeReplacing(handle, keep, false);
}

void BrowserHost::printerWrite(std::string_view bytes) { printJob_ += bytes; }

// The sheets go to the browser's print dialog, on a page of their own.
PrintOutcome BrowserHost::printerEndJob() {
    PrintDocument doc = printDocument(printJob_);
    printJob_.clear();
    if (doc.pages > 0) {
        flush();
        daxo_js_print(doc.pageSize.c_str(), doc.html.c_str());
    }
    return PrintOutcome{};
}

void BrowserHost::exit(int code) {
    payOwedTime();
    flush();
    storeFiles();
    ended_ = true;
    sayNotesAtExit();
    daxo_js_ended(code);
    // The last screen stays; the page starts the program afresh by loading again.
    for (;;) daxo_js_rest(-1, 0);
}

void BrowserHost::waitUntilSeen() { daxo_js_rest_until_seen(); }

int BrowserHost::hides() { return daxo_js_hides(); }

void BrowserHost::preparing(bool on) { daxo_js_preparing(on ? 1 : 0); }

void BrowserHost::leave() {
    if (ended_ || !leavingHandler_) return;
    leaving_ = true;
    leavingHandler_();
    leaving_ = false;
}

}  // namespace daxo

// The page calls this from its pagehide handler, while the program rests.
extern "C" EMSCRIPTEN_KEEPALIVE void daxo_leave() { static_cast<daxo::BrowserHost&>(daxo::host()).leave(); }
