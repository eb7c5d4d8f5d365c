// The host in a window of its own (SDL): the DOS text screen drawn in pixels,
// 640 × 400 scaled by a whole number, keys and the mouse to the pixel, FM
// tones and the console's bell through SDL's audio; files and the printer as in the terminal.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "host/console/key_queue.h"
#include "host/console/mouse_queue.h"
#include "host/console/virtual_console.h"
#include "host/desktop/desktop_host.h"
#include "host/pixel/pixel_screen.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;
struct SDL_KeyboardEvent;

namespace daxo {

class WindowHost : public DesktopHost {
public:
    // Opens the window; null, with the reason in error, when there is no
    // display to open it on.  Closing the window hides it and asks the
    // program to end (closeRequested), which it does as ESC ends it.
    static std::unique_ptr<WindowHost> open(std::string& error);
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    void write(std::string_view bytes) override;
    int readKeyByte() override;
    void idle(WaitFor what) override;
    bool closeRequested() override { return closing_; }
    bool mouseOpen() override;
    void mouseClose() override;
    void mousePointer(bool shown) override;
    MouseReport mouseState() override;
    [[noreturn]] void exit(int code) override;

private:
    // Keys typed while the game is not reading wait up to this many bytes.
    static constexpr std::size_t MaxKeyBytes = 4096;

    WindowHost();
    // Shows what the game drew, then takes in the window's events, waiting up
    // to timeoutMs for the first; true when a key or a mouse change came.
    bool rest(int timeoutMs);  // -1: until an event
    // Waits to the end of the unit waits owed, handling the window's events.
    void sleepUntil(UnitSchedule::Clock::time_point end) override;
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
    void closed();
    [[noreturn]] void endBy(int signal);
    void shutDown();

    SDL_Window* window_ = nullptr;
    SDL_Surface* frame_ = nullptr;  // the pixel screen's frame, as SDL sees it
    VirtualConsole console_;
    PixelScreen screen_;
    bool dirty_ = true;    // the console changed since it was last shown
    bool exposed_ = true;  // the window must be drawn again
    int wholeScale_ = 1;   // 0: a scale of a fraction
    int width_ = PixelScreen::Width, height_ = PixelScreen::Height, left_ = 0,
        top_ = 0;  // the screen's place in the window
    bool focused_ = false;
    bool closing_ = false;  // the close button was pressed: the window is hidden, its input gone
    bool cursorShown_ = true;
    long long blinkStartMs_ = 0;

    KeyQueue keys_{MaxKeyBytes};
    MouseQueue mouse_;
    MouseReport pointer_;
    bool pointerShown_ = false;
    std::uint64_t bellsSounded_ = 0;  // the console's bells sounded as tones
    long long bellEndMs_ = 0;         // when the last of them has sounded

    std::string frameDump_;  // DAXO_WINDOW_FRAME: where each frame shown is written (tests)
};

}  // namespace daxo
