// Driving the real binary in its window, as a player meets it: an X server of
// the test's own (Xvfb), keys and the mouse through xdotool, the window read
// back with xwd.  The program writes each frame it shows into a file of the
// session's (DAXO_WINDOW_FRAME), which the screenshots are compared with.
//
//     Xvfb x;                      // skips the test when Xvfb is missing
//     WindowRun run(x, {"--window", "/L20"});
//     ASSERT_TRUE(run.waitForText("おわり"));
//     run.key("Escape");
//     ASSERT_TRUE(run.waitForExit());
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/tmux_session.h"
#include "support/solver.h"

namespace daxo::e2e {

// An image as 0xRRGGBB pixels, row after row.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    bool empty() const { return pixels.empty(); }
};

// The text screen, found in an image of 640 × 400 by the glyphs of the
// program's own font: where the Shift-JIS text stands, as (row, column) from 1.
std::optional<std::pair<int, int>> findText(const Image& frame, std::string_view sjis);
// The full-width digits of one row, left to right.
Digits fullWidthDigitsInRow(const Image& frame, int row);

// An X server on a display of its own, 1600 × 1000 (unless given) at 24 bits.
class Xvfb {
public:
    explicit Xvfb(int width = 1600, int height = 1000);
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    // Empty when the server could not be started (the reason in error()).
    const std::string& display() const { return display_; }
    const std::string& error() const { return error_; }

private:
    pid_t pid_ = -1;
    std::string display_, error_;
};

class WindowRun {
public:
    // The program (the built one unless named) with these arguments, standard
    // input from /dev/null, in a fresh current directory, on the server's display.
    WindowRun(const Xvfb& x, const std::vector<std::string>& arguments,
              const std::map<std::string, std::string>& environment = {},
              const std::string& binary = DAXO_BINARY);
    ~WindowRun();
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

    // The window's X id, once it is mapped; empty when none appeared.
    std::string window();
    // The last frame the program showed (640 × 400).
    Image frame() const;
    // The window's contents as the X server has them.
    Image screenshot();
    bool waitForText(std::string_view utf8, std::chrono::milliseconds deadline = Deadline) const;
    // Waits until the text of the frame differs from before (the cursor aside),
    // then until it has stood still, the program asleep, for two looks 150 ms apart.
    bool waitForChange(const Image& before, std::chrono::milliseconds deadline = Deadline) const;

    // Keys by X's names ("Return", "Escape", "Up"); text typed as it is.
    void key(const std::string& name);
    void type(const std::string& text);
    // The pointer to a point of the window, and a button (1 left, 3 right) pressed or released there.
    void mouseTo(int windowX, int windowY);
    void button(int which, bool down);
    // The pointer to the display's top-left corner, outside the window.
    void pointerAway();
    // Resizes the window, as a player dragging its edge.
    void resize(int width, int height);
    // Moves the window's top-left corner to a point of the display.
    void move(int x, int y);
    // The window's close button, as a window manager reports it (WM_DELETE_WINDOW).
    void closeButton();

    bool waitForExit(std::chrono::milliseconds deadline = Deadline);
    int exitStatus() const { return status_; }  // 128 + the signal when it was killed
    std::string errorOutput() const;
    pid_t pid() const { return pid_; }
    const std::string& directory() const { return directory_; }

private:
    std::string xdotool(const std::vector<std::string>& args) const;

    std::string display_, directory_, work_, window_;
    pid_t pid_ = -1;
    int status_ = -1;
};

}  // namespace daxo::e2e
