// The host in a window of its own (SDL): the DOS text screen drawn in pixels,
// 640 × 400 scaled by a whole number, keys and the mouse to the pixel, FM
// tones through SDL's audio; files and the printer as in the terminal.
#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "host/console/mouse_queue.h"
#include "host/console/unit_schedule.h"
#include "host/console/virtual_console.h"
#include "host/desktop/desktop_host.h"
#include "host/pixel/pixel_screen.h"
#include "host/sound/fm_output.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;
struct SDL_KeyboardEvent;

namespace daxo {

class WindowHost : public DesktopHost {
public:
    // Opens the window; null, with the reason in error, when there is no
    // display to open it on.  Closing the window before the program ends
    // runs the stop handler registered with the host.
    static std::unique_ptr<WindowHost> open(std::string& error);
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    void write(std::string_view bytes) override;
    int readKeyByte() override;
    void idle(WaitFor what) override;
    bool mouseOpen() override;
    void mouseClose() override;
    void mousePointer(bool shown) override;
    MouseReport mouseState() override;
    void tone(int n) override;
    TimeOfDay timeOfDay() override;
    void waitUnits(std::int64_t count) override;
    [[noreturn]] void exit(int code) override;

private:
    WindowHost() = default;
    // Shows what the game drew, then takes in the window's events, waiting up
    // to timeoutMs for the first; true when a key or a mouse change came.
    bool rest(int timeoutMs);  // -1: until an event
    // Waits to the end of the unit waits owed.
    void payOwedTime() override;
    bool handle(const SDL_Event& event);
    bool key(const SDL_KeyboardEvent& event);
    bool text(const char* utf8);
    void pushKeys(std::string_view bytes);
    void pointerAt(int windowX, int windowY);
    void present();
    void layout();
    bool blinking() const;
    bool cursorPhase();
    void dumpFrame();
    void toggleFullScreen();
    [[noreturn]] void closed();
    [[noreturn]] void endBy(int signal);
    void shutDown();

    SDL_Window* window_ = nullptr;
    SDL_Surface* frame_ = nullptr;  // the pixel screen's frame, as SDL sees it
    VirtualConsole console_;
    PixelScreen screen_;
    bool dirty_ = true;    // the console changed since it was last shown
    bool exposed_ = true;  // the window must be drawn again
    int scale_ = 1, left_ = 0, top_ = 0;
    bool focused_ = false;
    bool cursorShown_ = true;
    long long blinkStartMs_ = 0;

    std::deque<char> keys_;
    MouseQueue mouse_;
    MouseReport pointer_;
    bool pointerShown_ = false;
    std::unique_ptr<FmOutput> fm_;

    UnitSchedule units_;
    std::string frameDump_;  // DAXO_WINDOW_FRAME: where each frame shown is written (tests)
};

}  // namespace daxo
