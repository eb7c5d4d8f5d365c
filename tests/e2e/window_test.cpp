// The game in its own window, on an X server of the test's own: keys and
// clicks as a player gives them, the window read back as the X server shows it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/whole_sheets.h"
#include "e2e/window_session.h"
#include "host/console/unicode_text.h"
#include "support/solver.h"

namespace daxo::e2e {
namespace {

// The display is 1600 × 1000: the window opens at twice the screen's size.
constexpr int Scale = 2;

#define REQUIRE_XVFB(x) \
    if ((x).display().empty()) GTEST_SKIP() << (x).error()

// The window shows the frame the program drew, scaled by a whole number with
// each pixel a square, centred, and black around it.
bool windowShows(const Image& shot, const Image& frame, int scale) {
    if (shot.empty() || frame.width != 640 || frame.height != 400) return false;
    const int left = (shot.width - 640 * scale) / 2, top = (shot.height - 400 * scale) / 2;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const int fx = x - left, fy = y - top;
            const bool inside = fx >= 0 && fy >= 0 && fx < 640 * scale && fy < 400 * scale;
            if (shot.at(x, y) != (inside ? frame.at(fx / scale, fy / scale) : 0)) return false;
        }
    }
    return true;
}

// The window shows the frame at a scale of a fraction, smoothed, as large as
// fits (width × height), centred, black around it: each pixel near the
// frame's pixel under it, on average (the smoothing blends the glyphs' edges).
bool windowShowsSmoothed(const Image& shot, const Image& frame, int width, int height) {
    if (shot.empty() || frame.width != 640 || frame.height != 400) return false;
    const int left = (shot.width - width) / 2, top = (shot.height - height) / 2;
    double difference = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const bool inside = x >= left && y >= top && x < left + width && y < top + height;
            const std::uint32_t s = shot.at(x, y);
            if (!inside) {
                if (s != 0) return false;
                continue;
            }
            const std::uint32_t f = frame.at((x - left) * 640 / width, (y - top) * 400 / height);
            for (int shift : {0, 8, 16})
                difference += std::abs(int(s >> shift & 0xFF) - int(f >> shift & 0xFF));
        }
    }
    return difference / (3.0 * width * height) < 12;
}

// The same, at a moment when the frame stands still (the cursor blinks).
bool windowShowsItsFrame(WindowRun& run, int scale) {
    return eventually([&] {
        const Image before = run.frame();
        const Image shot = run.screenshot();
        const Image after = run.frame();
        return before.pixels == after.pixels && windowShows(shot, before, scale);
    });
}

// scripts/screenshots.sh names a folder for the README's pictures of the window.
void keepScreenshot(const Image& shot, const std::string& name) {
    const char* folder = std::getenv("DAXO_WINDOW_SCREENSHOTS");
    if (!folder || !*folder) return;
    std::ofstream out(std::string(folder) + "/" + name + ".ppm", std::ios::binary);
    out << "P6\n" << shot.width << " " << shot.height << "\n255\n";
    for (std::uint32_t p : shot.pixels)
        out << static_cast<char>(p >> 16) << static_cast<char>(p >> 8) << static_cast<char>(p);
}

// One text row of a frame, alone (row from 1).
Image textRow(const Image& frame, int row) {
    Image out{frame.width, 16, {}};
    if (frame.height == 400)
        out.pixels.assign(frame.pixels.begin() + (row - 1) * 16 * frame.width,
                          frame.pixels.begin() + row * 16 * frame.width);
    return out;
}

bool frameHas(const WindowRun& run, const std::string& utf8) {
    return findText(run.frame(), utf8ToSjis(utf8)).has_value();
}

TEST(RealWindow, AWholeGamePlayedWithKeysToTheResult) {
    Xvfb x;
    REQUIRE_XVFB(x);
    WindowRun run(x, {"--window", "/L20"});
    ASSERT_TRUE(run.waitForText("[ESC]...おわり")) << run.errorOutput();
    ASSERT_FALSE(run.window().empty());
    EXPECT_TRUE(windowShowsItsFrame(run, Scale));
    keepScreenshot(run.screenshot(), "title");

    // The digit-count menu: from 4 up to 10.
    run.type("d");
    ASSERT_TRUE(run.waitForText("データ桁数"));
    for (int i = 0; i < 6; ++i) run.key("Right");
    ASSERT_TRUE(run.waitForText("１０"));
    run.key("Return");
    ASSERT_TRUE(run.waitForText("じゅんびができたら"));

    run.key("Return");
    ASSERT_TRUE(run.waitForText("？"));
    // The problem row stands on row 20, as in the terminal.
    const Digits problem = fullWidthDigitsInRow(run.frame(), 20);
    ASSERT_EQ(problem.size(), 10u);
    const std::string keys = answerKeys(problem);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const Image before = run.frame();
        run.type(std::string(1, keys[i]));
        ASSERT_TRUE(run.waitForChange(before)) << "after key " << i;
        if (i == 29) keepScreenshot(run.screenshot(), "board");
    }

    ASSERT_TRUE(run.waitForText("ゴール"));
    ASSERT_TRUE(run.waitForText("[実行]をおして"));
    EXPECT_TRUE(frameHas(run, "( 10ｹﾀ ﾉ ﾓﾝﾀﾞｲ )"));
    EXPECT_TRUE(frameHas(run, "せいかい：45"));
    EXPECT_TRUE(frameHas(run, "まちがい：0"));
    EXPECT_TRUE(frameHas(run, "１００点まん点！"));
    EXPECT_TRUE(windowShowsItsFrame(run, Scale));
    keepScreenshot(run.screenshot(), "result");

    run.key("Return");
    ASSERT_TRUE(run.waitForText("[ESC]...おわり"));
    run.key("Escape");
    ASSERT_TRUE(run.waitForExit());
    EXPECT_EQ(run.exitStatus(), 0) << run.errorOutput();
}

TEST(RealWindow, TheMouseToThePixelInAResizedWindow) {
    Xvfb x;
    REQUIRE_XVFB(x);
    WindowRun run(x, {"--window", "/L20", "/M"});
    ASSERT_TRUE(run.waitForText("[ESC]...おわり")) << run.errorOutput();
    // Larger but not twice larger again: the same scale, centred, with black bars.
    run.resize(1400, 880);
    ASSERT_TRUE(windowShowsItsFrame(run, Scale));
    const int left = (1400 - 640 * Scale) / 2, top = (880 - 400 * Scale) / 2;
    auto click = [&](int frameX, int button) {
        run.mouseTo(left + frameX * Scale, top + 200 * Scale);
        run.button(button, true);
        run.button(button, false);
    };

    // 161 is the first pixel of the middle zone of the main menu: a game.
    click(161, 1);
    ASSERT_TRUE(run.waitForText("中断（右ﾛﾝｸﾞｸﾘｯｸ）"));
    // A long right click stops it; a left click goes back to the menu.
    run.button(3, true);
    ASSERT_TRUE(run.waitForText("※ マウス左クリック ※"));
    run.button(3, false);
    click(320, 1);
    ASSERT_TRUE(run.waitForText("[ESC]...おわり"));

    // 160 still belongs to the left zone: the end.
    click(160, 1);
    ASSERT_TRUE(run.waitForExit());
    EXPECT_EQ(run.exitStatus(), 0) << run.errorOutput();
}

// With the mouse on, the keys still play: the answer input looks at both
// buttons before the keys, and each key that steps the digit must be seen
// without a click to wake the program.
TEST(RealWindow, WithTheMouseOnTheKeysStepTheDigitAndStopTheGame) {
    Xvfb x;
    REQUIRE_XVFB(x);
    WindowRun run(x, {"--window", "/L20", "/M"});
    ASSERT_TRUE(run.waitForText("[ESC]...おわり")) << run.errorOutput();
    ASSERT_FALSE(run.window().empty());
    run.key("Return");
    // The row being built: its first cell asks, then shows the one digit on it.
    auto buildRow = [&] { return textRow(run.frame(), 22); };
    ASSERT_TRUE(eventually([&] { return findText(buildRow(), utf8ToSjis("？")).has_value(); }));
    auto shown = [&](int digit) {
        return eventually([&] { return fullWidthDigitsInRow(buildRow(), 1) == Digits{digit}; },
                          std::chrono::seconds(5));
    };
    struct Step {
        const char* key;
        int digit;
    } steps[] = {{"Right", 1},     {"Right", 2}, {"Right", 3}, {"Left", 2},
                 {"BackSpace", 1}, {"T", 1},     {"Right", 2}};
    for (const Step& step : steps) {
        run.key(step.key);
        ASSERT_TRUE(shown(step.digit)) << "after " << step.key;
    }
    run.key("Escape");
    ASSERT_TRUE(run.waitForText("※ マウス左クリック ※"));
    run.key("Escape");
    ASSERT_TRUE(run.waitForText("[ESC]...おわり"));
    run.key("Escape");
    ASSERT_TRUE(run.waitForExit());
    EXPECT_EQ(run.exitStatus(), 0) << run.errorOutput();
}

// The close button (WM_DELETE_WINDOW, as a window manager sends it) ends the
// program as ESC ends it: at the main menu with the farewell and exit 0; in a
// game, the game stopped and logged so, then the same.  A hang-up still ends
// it as the signal does.
// A window made smaller than the screen (a tiling window manager ignores the
// minimum size) shows the whole screen smaller; full screen on a display where
// only the whole scale 1 fits uses the largest size that fits.  The mouse
// still reads the frame's pixel under the pointer.
TEST(RealWindow, TheScreenIsScaledToFitWhereTheWholeScaleIsTooSmallOrTooLarge) {
    {
        SCOPED_TRACE("a window of 480 x 300");
        Xvfb x;
        REQUIRE_XVFB(x);
        WindowRun run(x, {"--window", "/L20", "/M"});
        ASSERT_TRUE(run.waitForText("[ESC]...おわり")) << run.errorOutput();
        run.resize(480, 300);
        ASSERT_TRUE(eventually([&] { return windowShowsSmoothed(run.screenshot(), run.frame(), 480, 300); }));
        keepScreenshot(run.screenshot(), "small");
        // Frame pixel 160 (the last of the farewell zone) is window pixel 120.
        run.mouseTo(120, 150);
        run.button(1, true);
        run.button(1, false);
        ASSERT_TRUE(run.waitForExit());
        EXPECT_EQ(run.exitStatus(), 0);
    }
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1366, 768}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h) + ", full screen");
        Xvfb x(w, h);
        REQUIRE_XVFB(x);
        WindowRun run(x, {"--window", "/L20"});
        ASSERT_TRUE(run.waitForText("[ESC]...おわり")) << run.errorOutput();
        ASSERT_FALSE(run.window().empty());
        ASSERT_TRUE(windowShowsItsFrame(run, 1)) << "the largest whole scale that fits the window";
        run.key("F11");
        // What a window manager does with a window that asks for full screen.
        run.move(0, 0);
        run.resize(w, h);
        const int height = h, width = h * 640 / 400;
        ASSERT_TRUE(
            eventually([&] { return windowShowsSmoothed(run.screenshot(), run.frame(), width, height); }));
        if (w == 1280) keepScreenshot(run.screenshot(), "full-1280");
        run.key("Escape");
        ASSERT_TRUE(run.waitForExit());
    }
}

// The window says what it is: its title, and the icon of the desktop entry
// (32 × 32, drawn from the screen font), as the window manager reads them.
TEST(RealWindow, TheWindowHasItsTitleAndIcon) {
    Xvfb x;
    REQUIRE_XVFB(x);
    WindowRun run(x, {"--window", "/L20"});
    ASSERT_TRUE(run.waitForText("[ESC]...おわり")) << run.errorOutput();
    ASSERT_FALSE(run.window().empty());
    auto property = [&](const std::string& name, const std::string& format) {
        return runProcess({"xprop", "-id", run.window(), "-notype", "-f", name, format, name}, "/dev/null",
                          {{"DISPLAY", x.display()}})
            .out;
    };
    EXPECT_EQ(property("_NET_WM_NAME", "8u"), "_NET_WM_NAME = \"DAXO たし算ドリル\"\n");
    // "_NET_WM_ICON = 32, 32, then the pixels as 0xAARRGGBB numbers.
    std::istringstream icon(property("_NET_WM_ICON", "32c").substr(std::string("_NET_WM_ICON = ").size()));
    std::vector<std::uint32_t> values;
    for (std::string number; std::getline(icon, number, ',');)
        values.push_back(static_cast<std::uint32_t>(std::stoul(number)));
    ASSERT_EQ(values.size(), 2u + 32 * 32);
    EXPECT_EQ(values[0], 32u);
    EXPECT_EQ(values[1], 32u);
    auto pixel = [&](int px, int py) { return values[2 + static_cast<std::size_t>(py * 32 + px)]; };
    EXPECT_EQ(pixel(0, 0), 0u) << "a transparent corner";
    EXPECT_EQ(pixel(31, 31), 0u);
    EXPECT_EQ(pixel(16, 15), 0xFF0000AAu) << "the screen's blue";
    const auto count = [&](std::uint32_t colour) {
        return std::count(values.begin() + 2, values.end(), colour);
    };
    EXPECT_GT(count(0xFFFFFF55u), 40) << "DAXO in bright yellow";
    EXPECT_GT(count(0xFFFFFFFFu), 20) << "1 and 2 in bright white";
    run.key("Escape");
    ASSERT_TRUE(run.waitForExit());
}

// The keypad with NumLock off (as Xvfb starts) steps the digit and commits
// it as the cursor keys and Enter do.
TEST(RealWindow, TheKeypadWithNumLockOffStepsAndCommits) {
    Xvfb x;
    REQUIRE_XVFB(x);
    WindowRun run(x, {"--window", "/L20"});
    ASSERT_TRUE(run.waitForText("[ESC]...おわり")) << run.errorOutput();
    ASSERT_FALSE(run.window().empty());
    run.key("KP_Enter");
    auto buildRow = [&] { return textRow(run.frame(), 22); };
    ASSERT_TRUE(eventually([&] { return findText(buildRow(), utf8ToSjis("？")).has_value(); }));
    const Digits problem = fullWidthDigitsInRow(run.frame(), 20);
    ASSERT_GE(problem.size(), 2u);
    const int answer = (problem[0] + problem[1]) % 10;
    auto shows = [&](const Digits& digits) {
        return eventually([&] { return fullWidthDigitsInRow(buildRow(), 1) == digits; },
                          std::chrono::seconds(5));
    };
    run.key("KP_Right");
    ASSERT_TRUE(shows({1}));
    run.key("KP_Left");
    ASSERT_TRUE(shows({0}));
    for (int d = 1; d <= answer; ++d) {
        run.key("KP_Right");
        ASSERT_TRUE(shows({d}));
    }
    run.key("KP_Enter");  // right: the second cell asks
    ASSERT_TRUE(eventually([&] {
        const std::optional<std::pair<int, int>> asks = findText(buildRow(), utf8ToSjis("？"));
        return asks && asks->second > 24 && fullWidthDigitsInRow(buildRow(), 1) == Digits{answer};
    })) << "the first cell committed";
    for (const char* until : {"[実行]をおして", "[ESC]...おわり"}) {
        run.key("Escape");
        ASSERT_TRUE(run.waitForText(until));
    }
    run.key("Escape");
    ASSERT_TRUE(run.waitForExit());
    EXPECT_EQ(run.exitStatus(), 0) << run.errorOutput();
}

TEST(RealWindow, TheCloseButtonEndsAsEscAndAHangUpAsTheSignal) {
    Xvfb x;
    REQUIRE_XVFB(x);
    {
        SCOPED_TRACE("the main menu, with no terminal");
        WindowRun run(x, {"/L20"});  // standard input is /dev/null: no terminal, but a display
        ASSERT_TRUE(run.waitForText("[ESC]...おわり")) << run.errorOutput();
        ASSERT_FALSE(run.window().empty());
        run.closeButton();
        ASSERT_TRUE(run.waitForExit());
        EXPECT_EQ(run.exitStatus(), 0) << run.errorOutput();
        EXPECT_TRUE(frameHas(run, "◆ ま た ね ◆"));
        EXPECT_FALSE(std::filesystem::exists(run.directory() + "/DAXO.CFG")) << "record mode 0 saves nothing";
    }
    {
        SCOPED_TRACE("a game");
        WindowRun run(x, {"--window", "/L20", "/M"});
        ASSERT_TRUE(run.waitForText("[ESC]...おわり")) << run.errorOutput();
        ASSERT_FALSE(run.window().empty());
        run.key("Return");
        ASSERT_TRUE(run.waitForText("中断（右ﾛﾝｸﾞｸﾘｯｸ）"));
        run.closeButton();
        ASSERT_TRUE(run.waitForExit());
        EXPECT_EQ(run.exitStatus(), 0) << run.errorOutput();
        EXPECT_TRUE(frameHas(run, "◆ ま た ね ◆"));
        const std::string log = fileIn(run.directory(), "DAXO_LOG.CSV");
        EXPECT_NE(log.find(",stopped"), std::string::npos) << log;
    }
    {
        SCOPED_TRACE("a hang-up");
        WindowRun run(x, {"--window", "/L20"});
        ASSERT_TRUE(run.waitForText("[ESC]...おわり")) << run.errorOutput();
        kill(run.pid(), SIGHUP);
        ASSERT_TRUE(run.waitForExit());
        EXPECT_EQ(run.exitStatus(), 128 + SIGHUP);
    }
}

TEST(RealWindow, AnEndingSignalInABatchLeavesTheFilesOnWholeSheets) {
    Xvfb x;
    REQUIRE_XVFB(x);
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        WindowRun run(x, {"--window", "/L1000"});
        ASSERT_TRUE(run.waitForText("[ESC]...おわり")) << run.errorOutput();
        // 99 problems of 8 digits with their answers into files, each sheet pausing between its rows.
        run.key("Tab");
        ASSERT_TRUE(run.waitForText("問題の数列=>"));
        for (const char* key : {"Right", "Right", "Return"}) run.key(key);
        ASSERT_TRUE(run.waitForText("問題作成メニュー"));
        for (const char* key : {"Down", "Left", "Down", "Down", "Down", "Down", "Right", "Return"})
            run.key(key);
        ASSERT_TRUE(run.waitForText("問題のファイル作成"));
        run.key("Return");
        // Two sheets of answers and more: on a loaded machine, with the sanitizers, well over half a minute.
        ASSERT_TRUE(
            eventually([&] { return linesIn(fileIn(run.directory(), "DAXO_A.TXT")) >= 24; }, 3 * Deadline))
            << linesIn(fileIn(run.directory(), "DAXO_A.TXT")) << " lines of answers";
        std::this_thread::sleep_for(std::chrono::milliseconds(700));  // a sheet more, and one in the making
        kill(run.pid(), signal);
        ASSERT_TRUE(run.waitForExit());
        EXPECT_EQ(run.exitStatus(), 128 + signal);
        expectWholeSheets(run.directory());
    }
}

TEST(RealWindow, WithNeitherATerminalNorADisplayTheProgramSaysSo) {
    const std::map<std::string, std::string> noDisplay = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
    ProcessResult plain = runProcess({DAXO_BINARY, "/L20"}, "/dev/null", noDisplay);
    EXPECT_EQ(plain.exitCode, 1);
    EXPECT_EQ(plain.err,
              "daxo: no terminal and no display: standard input and output are not a terminal, and neither "
              "DISPLAY nor WAYLAND_DISPLAY is set\n");
    ProcessResult window = runProcess({DAXO_BINARY, "--window", "/L20"}, "/dev/null", noDisplay);
    EXPECT_EQ(window.exitCode, 1);
    EXPECT_EQ(window.err, "daxo: no window: no display (DISPLAY or WAYLAND_DISPLAY is not set)\n");
}

// A display that no server answers: SDL would fall back to drawing nowhere
// and the program would run unseen until killed.  It ends as without a
// display, with its one line and none of the libraries' (libwayland's, with
// no XDG_RUNTIME_DIR).
TEST(RealWindow, ADisplayNoServerAnswersIsNoDisplay) {
    const std::map<std::string, std::string> deadDisplay = {
        {"DISPLAY", ":1999"}, {"WAYLAND_DISPLAY", ""}, {"XDG_RUNTIME_DIR", ""}};
    ASSERT_FALSE(std::filesystem::exists("/tmp/.X11-unix/X1999"));
    struct Case {
        std::vector<std::string> arguments;
        const char* says;
    } cases[] = {
        {{"--window", "/L20"}, "daxo: no window: no display (nothing answers at DISPLAY=:1999)\n"},
        {{"/L20", "/B"}, "daxo: no terminal and no window: no display (nothing answers at DISPLAY=:1999)\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv = {"timeout", "20", DAXO_BINARY};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        ProcessResult r = runProcess(argv, "/dev/null", deadDisplay);
        EXPECT_EQ(r.exitCode, 1) << "124: still running after 20 s";
        EXPECT_EQ(r.err, c.says);
    }
}

// The console's bell, with the FM tones off (the default), sounds through the
// window's audio as the terminal rings and the page beeps.  The farewell rings
// it once, a tenth of a second of a 2000 Hz square wave, and the program ends
// only after it: in the WAV file that DAXO_FM_WAV names, and on SDL's disk
// audio device (raw 32-bit floats, written as a device plays them).
TEST(RealWindow, TheBellSoundsInTheWindow) {
    Xvfb x;
    REQUIRE_XVFB(x);
    const std::string sound =
        std::filesystem::temp_directory_path() / ("daxo-bell-" + std::to_string(getpid()));
    struct Case {
        const char* name;
        std::map<std::string, std::string> environment;
        std::size_t header, bytesPerSample;
        double loud;
    } cases[] = {
        {"the WAV file", {{"DAXO_FM_WAV", sound}}, 44, 2, 1000},
        {"the device",
         {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", sound}, {"SDL_DISKAUDIODELAY", "5"}},
         0,
         4,
         0.03},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowRun run(x, {"--window", "/L20"}, c.environment);
        ASSERT_TRUE(run.waitForText("[ESC]...おわり")) << run.errorOutput();
        ASSERT_FALSE(run.window().empty());
        run.key("Escape");
        ASSERT_TRUE(run.waitForExit());
        EXPECT_EQ(run.exitStatus(), 0);
        std::ifstream in(sound, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::filesystem::remove(sound);
        std::vector<double> samples;
        for (std::size_t at = c.header; at + c.bytesPerSample <= bytes.size(); at += c.bytesPerSample) {
            if (c.bytesPerSample == 2) {
                samples.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(bytes[at]) |
                                                            static_cast<unsigned char>(bytes[at + 1]) << 8));
            } else {
                float f = 0;
                std::memcpy(&f, bytes.data() + at, sizeof f);
                samples.push_back(f);
            }
        }
        const auto loud = [&](double s) { return std::abs(s) > c.loud; };
        const auto first = std::find_if(samples.begin(), samples.end(), loud);
        ASSERT_NE(first, samples.end()) << "no sound at all in " << samples.size() << " samples";
        const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
        const double seconds = static_cast<double>(last - first) / 48000;
        EXPECT_NEAR(seconds, 0.1, 0.01) << "the whole bell";
        int signChanges = 0;
        for (auto s = first + 1; s < last; ++s) signChanges += (*s > 0) != (*(s - 1) > 0);
        EXPECT_NEAR(signChanges / seconds / 2, 2000, 100) << "Hz";
    }
}

// With FM tones and no sound device, ALSA's complaints (\"Unknown PCM
// default\") stay off the terminal the window was started from.
TEST(RealWindow, NoSoundDeviceSaysNothing) {
    Xvfb x;
    REQUIRE_XVFB(x);
    WindowRun run(x, {"--window", "/L20", "/B"},
                  {{"SDL_AUDIODRIVER", "alsa"}, {"ALSA_CONFIG_PATH", "/dev/null"}});
    ASSERT_TRUE(run.waitForText("[ESC]...おわり")) << run.errorOutput();
    ASSERT_FALSE(run.window().empty());
    run.key("Return");  // the start signal's tones
    ASSERT_TRUE(run.waitForText("[ESC]...とちゅうでやめる"));
    for (const char* until : {"[実行]をおして", "[ESC]...おわり"}) {
        run.key("Escape");
        ASSERT_TRUE(run.waitForText(until));
    }
    run.key("Escape");
    ASSERT_TRUE(run.waitForExit());
    EXPECT_EQ(run.exitStatus(), 0);
    EXPECT_EQ(run.errorOutput(), "");
}

}  // namespace
}  // namespace daxo::e2e
