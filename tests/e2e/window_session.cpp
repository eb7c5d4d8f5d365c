/*
 * Runs the program as a window on a virtual X server, drives it with xdotool and reads its picture
 * back as pixels. Text is recognised by comparing the font's own glyph bitmaps with the character
 * cells of the picture. Pictures come either from the frame file the program is told to write or
 * from an xwd dump of the window, and both end up in the same pixel form. The Xvfb must outlive
 * the WindowRun, which keeps its display name. A successful waitForExit reaps the program and
 * records its status, which the destructor consults before it kills anything.
 */
#include "e2e/window_session.h"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "common/sjis.h"
#include "host/console/unicode_text.h"
#include "host/pixel/glyph_font.h"

namespace daxo::e2e {

namespace {

// 80 columns by 25 rows of these cells make a picture of 640 by 400 pixels.
constexpr int CellWidth = 8, CellHeight = 16;
// The two bottom rows of a cell, where the cursor may stand, are not compared.
constexpr int ComparedRows = 14;

// A missing file gives an empty string, which fromPpm turns into an empty image, so polling can
// begin before the first frame exists.
std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The glyph's ink in one colour, everything else in another.
bool glyphAt(const Image& f, int x0, int y0, const std::uint8_t* rows, int bytesPerRow) {
    // A cell that reaches past the right or lower edge is no match; this also rejects an empty
    // image before a pixel is read.
    if (x0 + 8 * bytesPerRow > f.width || y0 + CellHeight > f.height) return false;
    bool haveInk = false, havePaper = false;
    std::uint32_t ink = 0, paper = 0;
    for (int y = 0; y < ComparedRows; ++y) {
        for (int x = 0; x < 8 * bytesPerRow; ++x) {
            // The leftmost pixel is the top bit of its byte. In a wide glyph x = 9 is bit 0x40 of
            // the row's second byte.
            const bool bit = rows[y * bytesPerRow + x / 8] & (0x80 >> (x % 8));
            const std::uint32_t c = f.at(x0 + x, y0 + y);
            // The first ink pixel and the first paper pixel set the two colours, and the rest must
            // agree with them, so text matches in whatever colours it is drawn.
            bool& have = bit ? haveInk : havePaper;
            std::uint32_t& colour = bit ? ink : paper;
            if (!have) {
                have = true;
                colour = c;
            } else if (colour != c) {
                return false;
            }
        }
    }
    // A cell of one solid colour would otherwise match any glyph. A glyph without ink in the
    // compared rows, such as a blank, matches any cell of one colour.
    return !(haveInk && havePaper && ink == paper);
}

// A cell is 8 pixels wide, so columns is both the width in cells and the number of bytes in a
// glyph row.
struct Character {
    const std::uint8_t* glyph;
    int columns;
};

std::vector<Character> charactersOf(std::string_view sjis) {
    std::vector<Character> out;
    for (std::size_t i = 0; i < sjis.size(); ++i) {
        auto b = static_cast<unsigned char>(sjis[i]);
        // A lead byte and its follower form one code, 0x82 0x4F becoming 0x824F, and the inner ++i
        // skips the follower. A lead byte at the very end has no partner and is looked up as a
        // half-width character.
        if (isSjisLeadByte(b) && i + 1 < sjis.size()) {
            auto code = static_cast<std::uint16_t>(b << 8 | static_cast<unsigned char>(sjis[++i]));
            out.push_back({fullWidthGlyph(code), 2});
        } else {
            out.push_back({halfWidthGlyph(b), 1});
        }
        // Thrown here because glyphAt would read through the null pointer.
        if (!out.back().glyph) throw std::invalid_argument("a character the font has no glyph for");
    }
    return out;
}

// The image of a binary PPM (P6, 8 bits).
Image fromPpm(const std::string& data) {
    std::istringstream in(data);
    std::string magic;
    int width = 0, height = 0, depth = 0;
    in >> magic >> width >> height >> depth;
    // Exactly one whitespace byte parts the header from the pixels. Skipping more could swallow
    // pixels whose values happen to be whitespace.
    in.get();
    Image image;
    const auto size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // A file caught half written is too short and gives an empty image, which the polling callers
    // take as not yet there. A 640 by 400 frame needs 768000 bytes after its header.
    if (magic != "P6" || depth != 255 || data.size() < static_cast<std::size_t>(in.tellg()) + 3 * size)
        return image;
    const auto* p = reinterpret_cast<const unsigned char*>(data.data()) + in.tellg();
    image.width = width;
    image.height = height;
    // Pixels are stored as 0xRRGGBB, the form fromXwd gives too.
    image.pixels.resize(size);
    for (std::size_t i = 0; i < size; ++i, p += 3)
        image.pixels[i] = static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
    return image;
}

// The image of an X window dump as xwd writes it: a header of big-endian
// words, the window's name, the colour map, then the pixels (32 bits each on
// a true-colour display).
Image fromXwd(const std::string& data) {
    auto word = [&](std::size_t i) {
        const auto* p = reinterpret_cast<const unsigned char*>(data.data()) + 4 * i;
        return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
    };
    Image image;
    // The fixed part of the header is 25 words, or 100 bytes; the highest word read below is 19,
    // which ends at byte 80.
    if (data.size() < 100) return image;
    const std::uint32_t headerSize = word(0), width = word(4), height = word(5), byteOrder = word(7),
                        bitsPerPixel = word(11), bytesPerLine = word(12), colours = word(19);
    // headerSize already includes the window's name, and a colour map entry takes 12 bytes: a
    // header of 160 bytes with 256 colours puts the pixels at 160 + 3072 = 3232.
    const std::size_t start = headerSize + 12 * colours;
    if (bitsPerPixel != 32 || data.size() < start + std::size_t{bytesPerLine} * height) return image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.resize(std::size_t{width} * height);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            // Rows are bytesPerLine apart, which may be more than 4 * width when they are padded.
            const auto* p =
                reinterpret_cast<const unsigned char*>(data.data()) + start + y * bytesPerLine + 4 * x;
            // Byte order 0 means the least significant byte first: 33 22 11 00 becomes 0x112233.
            // The top byte carries no colour and is masked off.
            std::uint32_t v = byteOrder == 0 ? (p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t{p[3]} << 24)
                                             : (std::uint32_t{p[0]} << 24 | p[1] << 16 | p[2] << 8 | p[3]);
            image.pixels[std::size_t{y} * width + x] = v & 0xFFFFFF;
        }
    }
    return image;
}

// Starts a process without waiting for it; the caller must reap the pid, and -1 means it did not
// start. Output goes to files, so the process cannot block on a full pipe and its output can be
// read at any time.
pid_t spawn(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
            const std::string& directory, const std::string& out, const std::string& err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Comes after the opens, so relative names for out and err would still be taken from the
    // test's own directory.
    if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    pid_t pid = -1;
    int rc = spawnProcess(pid, argv, actions, environment);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

std::string freshDirectory(const char* what) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string("daxo-") + what + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so pattern then holds the real path. Removing the
    // directory is up to the caller.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

}  // namespace

// Tries the cells in reading order and returns the first match as row and column, both counted
// from 1. The frame must be unscaled, with its first cell at the top left corner. An empty text
// matches at once at (1, 1).
std::optional<std::pair<int, int>> findText(const Image& frame, std::string_view sjis) {
    const std::vector<Character> text = charactersOf(sjis);
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            int c = column;
            bool all = true;
            for (const Character& ch : text) {
                // Row 3, column 10 begins at pixel x = 72, y = 32.
                if (!glyphAt(frame, (c - 1) * CellWidth, (row - 1) * CellHeight, ch.glyph, ch.columns)) {
                    all = false;
                    break;
                }
                c += ch.columns;
            }
            if (all) return std::make_pair(row, column);
        }
    }
    return std::nullopt;
}

Digits fullWidthDigitsInRow(const Image& frame, int row) {
    Digits digits;
    // Stops at column 79, as a full-width digit takes two columns.
    for (int column = 1; column < 80; ++column) {
        for (int d = 0; d <= 9; ++d) {
            if (glyphAt(frame, (column - 1) * CellWidth, (row - 1) * CellHeight,
                        fullWidthGlyph(static_cast<std::uint16_t>(0x824F + d)), 2)) {
                digits.push_back(d);
                // Together with the loop's own step this passes both cells of the digit, so its
                // right half is not tried as a start.
                ++column;
                break;
            }
        }
    }
    return digits;
}

// Failures are recorded in error_ instead of thrown, so a caller has to look at it before using
// the display.
Xvfb::Xvfb(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) {
        error_ = "pipe failed";
        return;
    }
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    const std::string work = freshDirectory("xvfb");
    pid_ =
        spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
               std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp", "-noreset"},
              {}, "", work + "/out.txt", work + "/err.txt");  // fds[1] is inherited: no close-on-exec
    // With the test's copy closed, a server that dies early ends the read below at once instead of
    // letting it run into the timeout.
    close(fds[1]);
    if (pid_ < 0) {
        error_ = "Xvfb cannot be started (Debian's xvfb)";
        close(fds[0]);
        return;
    }
    // The server writes its display number once it takes connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // The ten seconds apply to each byte, not to the whole number. The loop ends at the newline,
    // at the end of the pipe or on the timeout.
    while (poll(&p, 1, 10000) > 0) {
        char c;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty())
        error_ = "Xvfb did not start: " + readWhole(work + "/err.txt");
    else
        display_ = ":" + number;
    // Must follow the reading of err.txt above. A running server keeps its open files although
    // their names are gone.
    std::filesystem::remove_all(work);
}

Xvfb::~Xvfb() {
    // kill with -1 or 0 would signal whole groups of processes, so a server that did not start
    // must stop here.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

WindowRun::WindowRun(const Xvfb& x, const std::vector<std::string>& arguments,
                     const std::map<std::string, std::string>& environment, const std::string& binary)
    : display_(x.display()), directory_(freshDirectory("window")), work_(freshDirectory("window-work")) {
    std::map<std::string, std::string> env = environment;
    // Set after the caller's variables, so a test cannot override these three. spawnProcess
    // removes WAYLAND_DISPLAY because its value is empty.
    env["DISPLAY"] = display_;
    env["WAYLAND_DISPLAY"] = "";
    env["DAXO_WINDOW_FRAME"] = work_ + "/frame.ppm";
    std::vector<std::string> argv = {binary};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    pid_ = spawn(argv, env, directory_, work_ + "/out.txt", work_ + "/err.txt");
}

WindowRun::~WindowRun() {
    // After waitForExit has reaped the program its pid may belong to another process, so the
    // signal is sent only while no status is recorded.
    if (pid_ > 0 && status_ < 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    std::filesystem::remove_all(directory_);
    std::filesystem::remove_all(work_);
}

std::string WindowRun::xdotool(const std::vector<std::string>& args) const {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    // Waits for xdotool to finish but drops its exit code; a failure shows as empty output at
    // most.
    return runProcess(argv, "/dev/null", {{"DISPLAY", display_}}).out;
}

// The id is looked up once and kept. If the deadline passes it stays empty, and the next call
// searches again.
std::string WindowRun::window() {
    if (!window_.empty()) return window_;
    eventually([&] {
        std::string out = xdotool({"search", "--onlyvisible", "--name", "^DAXO"});
        // The search may list several windows, one id a line; the first is taken.
        window_ = out.substr(0, out.find('\n'));
        return !window_.empty();
    });
    // No window manager gives it the focus: the test does, as a click on it would.
    if (!window_.empty()) xdotool({"windowfocus", "--sync", window_});
    return window_;
}

Image WindowRun::frame() const { return fromPpm(readWhole(work_ + "/frame.ppm")); }

Image WindowRun::screenshot() {
    return fromXwd(runProcess({"xwd", "-silent", "-id", window()}, "/dev/null", {{"DISPLAY", display_}}).out);
}

bool WindowRun::waitForText(std::string_view utf8, std::chrono::milliseconds deadline) const {
    // Converted once, outside the polling. findText throws if the font lacks one of the
    // characters.
    const std::string sjis = utf8ToSjis(utf8);
    return eventually([&] { return findText(frame(), sjis).has_value(); }, deadline);
}

namespace {

// The process's main thread sleeps (waits for input or for time), as /proc
// tells: not running and not waiting for the processor.
bool asleep(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    // The second field of stat is the command's name in brackets, which may itself hold brackets
    // or spaces, so the last one is the safe mark; the state letter follows after a space. A
    // process that is gone gives an empty line and so false.
    const std::size_t end = line.rfind(')');
    return end != std::string::npos && line.size() > end + 2 && line[end + 2] == 'S';
}

}  // namespace

// Take before ahead of sending the input, or the change may already be in it. The deadline applies
// to each of the two waits, so the whole can take twice as long.
bool WindowRun::waitForChange(const Image& before, std::chrono::milliseconds deadline) const {
    // The text as it stands, without the cursor's rows: the cursor blinks.
    auto text = [](const Image& image) {
        // Of a picture 400 rows high, 25 * 14 = 350 rows are kept.
        std::vector<std::uint32_t> out;
        for (int y = 0; y < image.height; ++y)
            if (y % CellHeight < ComparedRows)
                out.insert(out.end(), image.pixels.begin() + y * image.width,
                           image.pixels.begin() + (y + 1) * image.width);
        return out;
    };
    const std::vector<std::uint32_t> was = text(before);
    std::vector<std::uint32_t> last;
    if (!eventually(
            [&] {
                last = text(frame());
                // An empty text means the frame could not be read, which must not pass for a
                // change.
                return !last.empty() && last != was;
            },
            deadline))
        return false;
    // Then until it has stood still for a while with the program asleep, twice
    // running: the program has done what the input brought and waits again (a
    // key typed during a pause would be dropped).  On a loaded machine a frame
    // also stands still while the program waits for the processor; it is then
    // runnable, not asleep.
    int stillTimes = 0;
    return eventually(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            std::vector<std::uint32_t> now = text(frame());
            const bool still = now == last && asleep(pid_);
            // Updated in every round, so consecutive frames are compared. Two still rounds take at
            // least 150 + 50 + 150 = 350 ms with the pause in eventually.
            last = std::move(now);
            stillTimes = still ? stillTimes + 1 : 0;
            return stillTimes == 2;
        },
        deadline);
}

// Keys and typed text go to whatever has the focus, so window() must have run before; mouseTo,
// resize and move call it themselves.
void WindowRun::key(const std::string& name) { xdotool({"key", "--clearmodifiers", name}); }
void WindowRun::type(const std::string& text) { xdotool({"type", "--delay", "30", text}); }
void WindowRun::mouseTo(int windowX, int windowY) {
    xdotool({"mousemove", "--sync", "--window", window(), std::to_string(windowX), std::to_string(windowY)});
}
// These coordinates are the display's, while mouseTo counts from the window's corner.
void WindowRun::pointerAway() { xdotool({"mousemove", "--sync", "0", "0"}); }
// Acts where the pointer stands, so move it first. xdotool counts buttons from 1, the left one,
// unlike the SGR reports of TmuxSession::sendMouse.
void WindowRun::button(int which, bool down) {
    xdotool({down ? "mousedown" : "mouseup", std::to_string(which)});
}
void WindowRun::resize(int width, int height) {
    xdotool({"windowsize", "--sync", window(), std::to_string(width), std::to_string(height)});
}

void WindowRun::move(int x, int y) {
    xdotool({"windowmove", "--sync", window(), std::to_string(x), std::to_string(y)});
}

void WindowRun::closeButton() {
    // What a window manager sends when its close button is clicked.  libX11
    // is loaded here rather than linked, so only this test needs it.
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!x11) throw std::runtime_error("libX11 is missing");
    // dlsym returns an untyped pointer, so these casts must repeat Xlib's prototypes exactly; the
    // compiler cannot check them.
    auto open = reinterpret_cast<Display* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
    auto atom = reinterpret_cast<Atom (*)(Display*, const char*, Bool)>(dlsym(x11, "XInternAtom"));
    auto send = reinterpret_cast<Status (*)(Display*, Window, Bool, long, XEvent*)>(dlsym(x11, "XSendEvent"));
    auto flush = reinterpret_cast<int (*)(Display*)>(dlsym(x11, "XFlush"));
    auto close = reinterpret_cast<int (*)(Display*)>(dlsym(x11, "XCloseDisplay"));
    Display* d = open(display_.c_str());
    if (!d) throw std::runtime_error("cannot open the display");
    XEvent e{};
    e.xclient.type = ClientMessage;
    // xdotool prints the id in decimal. stoul throws if the window was not found.
    e.xclient.window = std::stoul(window());
    e.xclient.message_type = atom(d, "WM_PROTOCOLS", False);
    // With format 32 the data is passed as longs in l, even where a long has 64 bits.
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(atom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window.
    send(d, e.xclient.window, False, NoEventMask, &e);
    flush(d);
    close(d);
}

// A success reaps the program, so a second call finds no child, runs to its deadline and returns
// false. WNOHANG lets eventually do the waiting.
bool WindowRun::waitForExit(std::chrono::milliseconds deadline) {
    return eventually(
        [&] {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return true;
        },
        deadline);
}

// Can be read while the program still runs; the file goes when the WindowRun is destroyed.
std::string WindowRun::errorOutput() const { return readWhole(work_ + "/err.txt"); }

}  // namespace daxo::e2e
