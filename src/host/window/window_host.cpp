#include "host/window/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "host/sound/fm_synth.h"
#include "host/system/die_of_signal.h"
#include "host/system/quiet_stderr.h"
#include "host/window/sdl_fm_output.h"
#include "host/window/window_keys.h"

namespace daxo {
namespace {
#include "daxo_icon.inc"
}  // namespace
}  // namespace daxo

namespace daxo {

namespace {

constexpr int Width = PixelScreen::Width, Height = PixelScreen::Height;
// The cursor is shown and hidden for this long each while the window has the
// focus, and for BlinkForMs after the last key (or the focus coming): then it
// stays shown, as desktop programs' cursors do, and the waiting window wakes no more.
constexpr long long BlinkMs = 500;
constexpr long long BlinkForMs = 10'000;
// How long the bell sounds (BellTone), with a little for the audio's own delay.
constexpr long long BellMs = 150;

timespec realTime() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

long long nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The signals that end the program (those not ignored when it started) are
// blocked in every thread and taken by a thread of their own, which turns each
// into an event of the window: the game's files are closed first, as in the
// terminal, and then the program ends by the signal.
constexpr int EndingSignals[] = {SIGHUP, SIGINT, SIGTERM, SIGQUIT};
Uint32 signalEvent = static_cast<Uint32>(-1);

sigset_t takeEndingSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : EndingSignals) {
        struct sigaction was {};
        if (sigaction(signal, nullptr, &was) == 0 && was.sa_handler != SIG_IGN) sigaddset(&set, signal);
    }
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    return set;
}

void forwardEndingSignals(sigset_t set) {
    signalEvent = SDL_RegisterEvents(1);
    if (signalEvent == static_cast<Uint32>(-1)) return;
    std::thread([set] {
        for (int signal = 0; sigwait(&set, &signal) == 0;) {
            SDL_Event event{};
            event.type = signalEvent;
            event.user.code = signal;
            SDL_PushEvent(&event);
        }
    }).detach();
}

bool set(const char* variable) {
    const char* v = std::getenv(variable);
    return v && *v;
}

// The display variables set, as "DISPLAY=:1"; empty when none is.
std::string namedDisplays() {
    std::string out;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (!set(variable)) continue;
        if (!out.empty()) out += ", ";
        out += std::string(variable) + "=" + std::getenv(variable);
    }
    return out;
}

// Whether SDL's video driver shows a window.  When no display answers, SDL
// falls back to drawing nowhere (offscreen, dummy) or on the console's
// graphics device, and the game would run unseen; a driver named in
// SDL_VIDEODRIVER is taken as it is, unless it draws nowhere.
bool showsAWindow(const char* driver) {
    const std::string_view d = driver ? driver : "";
    if (d == "offscreen" || d == "dummy" || d.empty()) return false;
    return set("SDL_VIDEODRIVER") || d == "x11" || d == "wayland";
}

constexpr const char* Title = "DAXO たし算ドリル";

// The icon of the desktop's entry, drawn from the screen font at build time.
void showIcon(SDL_Window* window) {
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(IconPixels), IconSize, IconSize, 32,
                                           IconSize * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// The largest whole scale at which the screen fits into nine tenths of the display.
int scaleForDisplay() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return std::max(1, std::min(usable.w * 9 / 10 / Width, usable.h * 9 / 10 / Height));
}

}  // namespace

std::unique_ptr<WindowHost> WindowHost::open(std::string& error) {
    // Signals end the program as they do in the terminal, not through the window's events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    // The window's surface straight on the display's own means (X shared
    // memory), without a 3D driver and its threads behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const std::string named = namedDisplays();
    if (named.empty() && !set("SDL_VIDEODRIVER")) {
        error = "no display (DISPLAY or WAYLAND_DISPLAY is not set)";
        return nullptr;
    }
    const sigset_t ending = takeEndingSignals();  // before SDL's threads, which inherit it
    {
        QuietStderr quiet;  // libwayland's complaints while SDL tries each driver
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error = "no display (" + (named.empty() ? std::string() : named + ": ") + SDL_GetError() + ")";
            return nullptr;
        }
    }
    if (!showsAWindow(SDL_GetCurrentVideoDriver())) {
        error = named.empty() ? "no display (SDL_VIDEODRIVER names a driver that draws nowhere)"
                              : "no display (nothing answers at " + named + ")";
        SDL_Quit();
        return nullptr;
    }
    forwardEndingSignals(ending);
    std::unique_ptr<WindowHost> host(new WindowHost());
    const int scale = scaleForDisplay();
    host->window_ = SDL_CreateWindow(Title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Width * scale,
                                     Height * scale, SDL_WINDOW_RESIZABLE);
    // The frame is drawn into the window's own surface, scaled by whole
    // numbers on the processor: no graphics driver is loaded for a text screen.
    if (host->window_) showIcon(host->window_);
    SDL_Surface* surface = host->window_ ? SDL_GetWindowSurface(host->window_) : nullptr;
    if (surface) {
        SDL_SetWindowMinimumSize(host->window_, Width, Height);
        // The pixel screen's 0xRRGGBB pixels, seen in the window's own format
        // where it takes them as they are (the smoothing needs the same format).
        const Uint32 format = surface->format->format == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888
                                                                                : SDL_PIXELFORMAT_ARGB8888;
        host->frame_ = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(host->screen_.pixels()),
                                                          Width, Height, 32, Width * 4, format);
    }
    if (!host->frame_) {
        error = SDL_GetError();
        return nullptr;
    }
    host->focused_ = SDL_GetWindowFlags(host->window_) & SDL_WINDOW_INPUT_FOCUS;
    if (const char* dump = std::getenv("DAXO_WINDOW_FRAME")) host->frameDump_ = dump;
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    host->layout();
    host->blinkStartMs_ = nowMs();
    host->present();
    return host;
}

WindowHost::WindowHost() : DesktopHost(openSdlFmOutput) {}

WindowHost::~WindowHost() { shutDown(); }

void WindowHost::shutDown() {
    closeSound();
    if (frame_) SDL_FreeSurface(frame_);
    if (window_) SDL_DestroyWindow(window_);
    frame_ = nullptr;
    window_ = nullptr;
    SDL_Quit();
}

// Where the screen stands in the window, centred, the rest black: at the
// largest whole scale that fits, each pixel a square.  Where that is less than
// 1 (a window made smaller than the screen) or, in full screen, only 1 (a
// display of 1280 × 720 or 1366 × 768, where it would fill a quarter), the
// screen is as large as fits instead, smoothed.
void WindowHost::layout() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const double fits = std::min(static_cast<double>(w) / Width, static_cast<double>(h) / Height);
    const bool fullScreen = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int whole = static_cast<int>(fits);
    wholeScale_ = whole >= 2 || (whole == 1 && !fullScreen) ? whole : 0;
    const double scale = wholeScale_ != 0 ? wholeScale_ : fits;
    width_ = std::max(1, static_cast<int>(Width * scale));
    height_ = std::max(1, static_cast<int>(Height * scale));
    left_ = (w - width_) / 2;
    top_ = (h - height_) / 2;
    screen_.invalidate();
    exposed_ = true;
}

bool WindowHost::blinking() const { return focused_ && nowMs() - blinkStartMs_ < BlinkForMs; }

bool WindowHost::cursorPhase() { return !blinking() || (nowMs() - blinkStartMs_) / BlinkMs % 2 == 0; }

void WindowHost::present() {
    const PixelRect r = screen_.update(console_, cursorPhase());
    dirty_ = false;
    if (r.empty() && !exposed_) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    if (exposed_ || wholeScale_ == 0) {
        // Everything again, with black around the screen; smoothed at a scale
        // of a fraction (when the frame and the window take the same pixels).
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        SDL_Rect to{left_, top_, width_, height_};
        if (wholeScale_ != 0 || SDL_SoftStretchLinear(frame_, nullptr, surface, &to) != 0)
            SDL_BlitScaled(frame_, nullptr, surface, &to);
        SDL_UpdateWindowSurface(window_);
    } else {
        // Only the cells drawn again, each pixel a square of scale × scale.
        const int s = wholeScale_;
        SDL_Rect from{r.x, r.y, r.width, r.height};
        const SDL_Rect area{left_ + r.x * s, top_ + r.y * s, r.width * s, r.height * s};
        SDL_Rect to = area;
        SDL_BlitScaled(frame_, &from, surface, &to);
        SDL_UpdateWindowSurfaceRects(window_, &area, 1);
    }
    exposed_ = false;
    if (!r.empty() && !frameDump_.empty()) dumpFrame();
}

// For the tests: each frame shown, as a binary PPM image, replaced whole.
void WindowHost::dumpFrame() {
    std::string data = "P6\n640 400\n255\n";
    data.reserve(data.size() + Width * Height * 3);
    for (int i = 0; i < Width * Height; ++i) {
        std::uint32_t p = screen_.pixels()[i];
        data += static_cast<char>(p >> 16 & 0xFF);
        data += static_cast<char>(p >> 8 & 0xFF);
        data += static_cast<char>(p & 0xFF);
    }
    const std::string part = frameDump_ + ".part";
    if (std::FILE* f = std::fopen(part.c_str(), "wb")) {
        bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
        ok = std::fclose(f) == 0 && ok;
        if (ok) std::rename(part.c_str(), frameDump_.c_str());
    }
}

void WindowHost::toggleFullScreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    layout();
}

void WindowHost::pushKeys(std::string_view bytes) {
    if (!keys_.push(bytes)) return;  // whole keys only, never half of one
    blinkStartMs_ = nowMs();         // the cursor stays in sight while keys are typed
}

bool WindowHost::key(const SDL_KeyboardEvent& event) {
    if (isFullScreenKey(event.keysym.sym, event.keysym.mod)) {
        if (!event.repeat) toggleFullScreen();
        return false;
    }
    const std::string bytes = windowKeyBytes(event.keysym.sym, event.keysym.mod);
    pushKeys(bytes);
    return !bytes.empty();
}

// Typed text, in Shift-JIS as the terminal turns it.
bool WindowHost::text(const char* utf8) {
    // Ctrl and Alt with a key were taken as keys of their own.
    if (SDL_GetModState() & (KMOD_CTRL | KMOD_LALT)) return false;
    const std::string bytes = windowTextBytes(utf8);
    pushKeys(bytes);
    return !bytes.empty();
}

// Kept as the original had it: docs/faithful.md, "The window shows the screen as the DOS machines drew it".
// The pixel of the text screen under the window's point, clamped to the screen.
void WindowHost::pointerAt(int windowX, int windowY) {
    pointer_.x = std::clamp(windowX - left_, 0, width_ - 1) * Width / width_;
    pointer_.y = std::clamp(windowY - top_, 0, height_ - 1) * Height / height_;
}

bool WindowHost::handle(const SDL_Event& event) {
    if (event.type == signalEvent) endBy(event.user.code);
    switch (event.type) {
        case SDL_QUIT:
            closed();
            return false;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    closed();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    layout();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                    blinkStartMs_ = nowMs();
                    exposed_ = true;
                    break;
                default:
                    exposed_ = true;
                    break;
            }
            return false;
        default:
            break;
    }
    if (closing_) return false;  // keys and the mouse of a window no longer there
    switch (event.type) {
        case SDL_KEYDOWN:
            return key(event.key);
        case SDL_TEXTINPUT:
            return text(event.text.text);
        case SDL_MOUSEMOTION:
            pointerAt(event.motion.x, event.motion.y);
            mouse_.report(pointer_);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            pointerAt(event.button.x, event.button.y);
            if (event.button.button == SDL_BUTTON_LEFT)
                pointer_.left = down;
            else if (event.button.button == SDL_BUTTON_RIGHT)
                pointer_.right = down;
            else
                return false;  // the middle and extra buttons: nothing the DOS mouse had
            mouse_.report(pointer_);
            return true;
        }
        default:
            return false;
    }
}

bool WindowHost::rest(int timeoutMs) {
    present();
    const bool wasShown = cursorShown_;
    if (blinking()) {
        const long long untilBlink = BlinkMs - (nowMs() - blinkStartMs_) % BlinkMs;
        timeoutMs = static_cast<int>(timeoutMs < 0 ? untilBlink : std::min<long long>(timeoutMs, untilBlink));
    }
    bool input = false;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeoutMs)) {
        input = handle(event);
        while (SDL_PollEvent(&event)) input = handle(event) || input;
    }
    cursorShown_ = cursorPhase();
    if (exposed_ || cursorShown_ != wasShown) present();
    return input;
}

// The window's close button: the program ends as ESC ends it, wherever it
// is (a game stopped, a menu left, the main menu's farewell); until then it
// runs unseen and reads no input of the window's.
void WindowHost::closed() {
    if (closing_) return;
    closing_ = true;
    SDL_HideWindow(window_);
    keys_.clear();
    mouse_.release();
}

void WindowHost::endBy(int signal) {
    stopping();  // every file ends where its last line was written
    shutDown();
    dieOfSignal(signal);
}

void WindowHost::write(std::string_view bytes) {
    payOwedTime();
    console_.feed(bytes);
    dirty_ = true;
    // The bell through the window's audio, as the terminal rings its own; bells
    // written at once sound as one.
    if (console_.bellCount() != bellsSounded_) {
        bellsSounded_ = console_.bellCount();
        tone(BellTone);
        bellEndMs_ = nowMs() + BellMs;
    }
}

int WindowHost::readKeyByte() {
    payOwedTime();
    return keys_.pop();
}

// Waits as the terminal does (see host.h): until input of a kind the game
// looks at, or the clock's next second; window events are handled meanwhile.
void WindowHost::idle(WaitFor what) {
    payOwedTime();
    if ((what.keys && !keys_.empty()) || (what.mouse && mouse_.pending())) what = WaitFor{};
    // After the close the keyboard gives ESC: nothing of the window's is waited for.
    if (closing_) what.keys = what.mouse = false;
    if (!what.keys && !what.mouse && !what.clockSecond) {
        rest(0);
        return;
    }
    const std::size_t keys = keys_.size();
    const std::time_t second = realTime().tv_sec;
    for (;;) {
        const long long toSecondMs = (1'000'000'000LL - realTime().tv_nsec + 999'999) / 1'000'000;
        rest(what.clockSecond ? static_cast<int>(toSecondMs) : -1);
        if ((what.keys || what.mouse) && closing_)
            return;  // the close came: ESC is what the program reads next
        if ((what.keys && keys_.size() != keys) || (what.mouse && mouse_.pending())) return;
        if (what.clockSecond && realTime().tv_sec != second) return;
    }
}

void WindowHost::sleepUntil(UnitSchedule::Clock::time_point unitsEnd) {
    // Window events are still handled; keys typed meanwhile stay pending.
    for (auto now = UnitSchedule::Clock::now(); now < unitsEnd; now = UnitSchedule::Clock::now())
        rest(static_cast<int>(std::min<long long>(
            std::chrono::ceil<std::chrono::milliseconds>(unitsEnd - now).count(), 60000)));
}

bool WindowHost::mouseOpen() { return true; }

void WindowHost::mouseClose() {
    payOwedTime();
    mousePointer(false);
    mouse_.release();
}

void WindowHost::mousePointer(bool shown) {
    payOwedTime();
    if (shown == pointerShown_) return;
    pointerShown_ = shown;
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

MouseReport WindowHost::mouseState() {
    payOwedTime();
    return mouse_.next();
}

void WindowHost::exit(int code) {
    payOwedTime();
    present();
    // A program ended by a fault leaves its message on the screen until the
    // player has read it: a key, a click or the close button.
    if (code != 0) {
        keys_.clear();
        mouse_.release();
        while (!closing_ && keys_.empty() && !mouse_.next().left) rest(-1);
    }
    // The farewell's bell sounds to its end before the audio is closed, as the
    // DOS speaker's beep did before the program ended.
    for (long long left = bellEndMs_ - nowMs(); left > 0; left = bellEndMs_ - nowMs())
        rest(static_cast<int>(left));
    shutDown();
    sayNotesAtExit();
    std::exit(code);
}

}  // namespace daxo
