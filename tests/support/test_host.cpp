#include "support/test_host.h"

#include "platform/text.h"

namespace daxo {

namespace {
// A program still waiting this long after the last scripted input is stuck.
constexpr long long StuckAfterIdles = 200000;
}  // namespace

TestHost::TestHost() { setTime(10, 0, 0); }

TestHost& TestHost::type(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = charLength(text, i);
        press(text.substr(i, n));
        i += n;
    }
    return *this;
}

TestHost& TestHost::press(std::string_view bytes) {
    Item item;
    item.bytes = bytes;
    item.delayMs = pendingDelay_;
    pendingDelay_ = 0;
    push(std::move(item));
    return *this;
}

TestHost& TestHost::after(int ms) {
    pendingDelay_ += ms;
    return *this;
}

TestHost& TestHost::whilePausing() {
    pendingWhilePausing_ = true;
    return *this;
}

TestHost& TestHost::mouse(bool left, bool right, int x) {
    Item item;
    item.isMouse = true;
    item.report = MouseReport{left, right, x, 96};
    item.delayMs = pendingDelay_;
    pendingDelay_ = 0;
    push(std::move(item));
    return *this;
}

void TestHost::push(Item item) {
    item.whilePausing = pendingWhilePausing_;
    pendingWhilePausing_ = false;
    // Input scripted while none is pending comes as to a program that has just
    // started waiting: once it next waits, and its delay counted from now.
    if (script_.empty()) {
        waitedSinceTaken_ = false;
        takenAtUs_ = nowUs_;
    }
    script_.push_back(std::move(item));
}

TestHost& TestHost::then(std::function<void()> action) {
    Item item;
    item.action = std::move(action);
    item.delayMs = pendingDelay_;
    pendingDelay_ = 0;
    push(std::move(item));
    return *this;
}

TestHost& TestHost::click(int x) { return mouse(true, false, x).after(50).mouse(false, false, x); }

void TestHost::setTime(int hour, int minute, int second) {
    nowUs_ = ((hour * 60LL + minute) * 60 + second) * 1000000;
    takenAtUs_ = nowUs_;
}

bool TestHost::frontReady() const {
    return !script_.empty() && waitedSinceTaken_ && nowUs_ >= takenAtUs_ + script_.front().delayMs * 1000LL;
}

void TestHost::taken() {
    script_.pop_front();
    idlesWithoutInput_ = 0;
    takenAtUs_ = nowUs_;
    waitedSinceTaken_ = false;
}

void TestHost::tick() { nowUs_ += 1000; }

void TestHost::runReadyAction() {
    if (!frontReady() || !script_.front().action) return;
    std::function<void()> action = std::move(script_.front().action);
    taken();
    action();
}

void TestHost::write(std::string_view bytes) {
    output += bytes;
    screen.feed(bytes);
}

int TestHost::readKeyByte() {
    runReadyAction();
    if (!frontReady() || script_.front().isMouse) return -1;
    Item& item = script_.front();
    auto b = static_cast<unsigned char>(item.bytes.front());
    item.bytes.erase(0, 1);
    if (item.bytes.empty()) {
        // The rest of one item arrives together; the next key waits for the program.
        taken();
    }
    return b;
}

void TestHost::idle() {
    tick();
    waitedSinceTaken_ = true;
    // Waiting for a delayed item is fine; waiting with nothing (or only an item
    // the program never reads) left is not.
    if (!script_.empty() && !frontReady()) return;
    if (++idlesWithoutInput_ > StuckAfterIdles) {
        idlesWithoutInput_ = 0;  // so that a test can go on using the host after catching this
        throw ScriptExhausted(script_.empty() ? "the program still waits for input after the script ran out"
                                              : "the program does not read the next scripted input");
    }
}

bool TestHost::mouseOpen() {
    ++mouseOpens;
    return mouseAvailable;
}

void TestHost::mouseClose() { mouseShown = false; }

void TestHost::mousePointer(bool shown) { mouseShown = shown; }

MouseReport TestHost::mouseState() {
    runReadyAction();
    if (frontReady() && script_.front().isMouse) {
        mouse_ = script_.front().report;
        taken();
    }
    return mouse_;
}

void TestHost::tone(int n) { tones.push_back({nowMs(), n}); }

TimeOfDay TestHost::timeOfDay() {
    ++nowUs_;  // reading the clock takes a little time, so a loop over it ends
    long long s = (nowUs_ / 1000000) % 86400;
    return {static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60), static_cast<int>(s % 60)};
}

void TestHost::unitWait() {
    ++unitWaits;
    tick();
    if (!script_.empty() && script_.front().whilePausing) waitedSinceTaken_ = true;
}

FileKind TestHost::fileKind(std::string_view name) {
    std::string n(name);
    if (directories.count(n)) return FileKind::Other;
    return files.count(n) ? FileKind::Regular : FileKind::Missing;
}

int TestHost::fileOpen(std::string_view name, bool forWrite) {
    std::string n(name);
    if (directories.count(n) || unreadable.count(n)) return -1;
    if (forWrite) {
        if (readOnly.count(n) || (readOnlyDirectory && !files.count(n))) return -1;
        files[n].clear();
    } else if (!files.count(n)) {
        return -1;
    }
    open_.push_back(OpenFile{n, 0, forWrite, true, {}});
    return static_cast<int>(open_.size() - 1);
}

std::ptrdiff_t TestHost::fileRead(int handle, char* buffer, std::size_t size) {
    OpenFile& f = open_.at(static_cast<std::size_t>(handle));
    const std::string& content = files[f.name];
    std::size_t n = std::min(size, content.size() - std::min(f.position, content.size()));
    content.copy(buffer, n, f.position);
    f.position += n;
    return static_cast<std::ptrdiff_t>(n);
}

bool TestHost::fileWrite(int handle, std::string_view bytes) {
    OpenFile& f = open_.at(static_cast<std::size_t>(handle));
    if (f.append) ++appendWrites;
    std::string_view kept = bytes;
    if (diskSpace >= 0 && static_cast<long long>(bytes.size()) > diskSpace)
        kept = bytes.substr(0, static_cast<std::size_t>(diskSpace));
    files[f.name] += kept;
    if (diskSpace >= 0) diskSpace -= static_cast<long long>(kept.size());
    return kept.size() == bytes.size();
}

bool TestHost::fileClose(int handle, bool) {
    open_.at(static_cast<std::size_t>(handle)).open = false;
    return true;
}

// The new file lives under a name of its own until it takes the old one's place.
int TestHost::fileOpenReplacing(std::string_view name, bool) {
    std::string n(name);
    if (readOnlyDirectory || readOnly.count(n) || directories.count(n) || unreadable.count(n)) return -1;
    std::string temporary = n + "~" + std::to_string(open_.size());
    files[temporary].clear();
    open_.push_back(OpenFile{temporary, 0, true, true, n});
    return static_cast<int>(open_.size() - 1);
}

bool TestHost::fileCloseReplacing(int handle, bool keep) {
    OpenFile& f = open_.at(static_cast<std::size_t>(handle));
    f.open = false;
    if (keep) files[f.replaces] = files[f.name];
    files.erase(f.name);
    return keep;
}

int TestHost::fileOpenAppend(std::string_view name, AppendStart& start) {
    std::string n(name);
    if (directories.count(n) || links.count(n) || readOnly.count(n) || unreadable.count(n)) return -1;
    if (readOnlyDirectory && !files.count(n)) return -1;
    start.isNew = files[n].empty();
    start.lineOpen = !start.isNew && files[n].back() != '\n';
    open_.push_back(OpenFile{n, 0, true, true, {}, true});
    return static_cast<int>(open_.size() - 1);
}

void TestHost::printerWrite(std::string_view bytes) {
    printer += bytes;
    printJob_ += bytes;
}

PrintOutcome TestHost::printerEndJob() {
    printJobs.push_back(printJob_);
    printJob_.clear();
    return printOutcome;
}

void TestHost::exit(int code) { throw ProgramExit{code}; }

}  // namespace daxo
