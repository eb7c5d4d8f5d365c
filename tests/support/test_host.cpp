/*
 * Plays the machine for a program under test, with scripted input, a virtual clock and files held
 * in memory. Keys, mouse reports and actions queue in script_, and the front one is taken only
 * once the program has waited since the last and the item's delay has passed. No wait blocks: idle
 * and waitUnits move nowUs_ forward instead. Unit waits pile up in owedUnits_ until a screen,
 * input, mouse, tone, clock or exit call books them as one sleep, so a new call of that sort must
 * begin with payOwedUnits too.
 */
#include "support/test_host.h"

#include "platform/text.h"

namespace daxo {

namespace {
// A program still waiting this long after the last scripted input is stuck.
constexpr long long StuckAfterIdles = 200000;
}  // namespace

TestHost::TestHost() { setTime(10, 0, 0); }

TestHost& TestHost::type(std::string_view text) {
    // One item for each character, so both bytes of a double-byte character arrive together. A
    // delay set by after() falls on the first character alone, because press clears it.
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
    // Marks only the next item pushed. For that item a unit wait counts as waiting, so it can
    // become ready during a pause, without a call to idle.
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

TestHost& TestHost::closeButton() {
    // Queued like any other input, so the close happens when the program next looks at its input
    // after waiting. The buttons are released as well, or a loop waiting for a release would go
    // on.
    return then([this] {
        closed = true;
        mouse_.left = mouse_.right = false;
    });
}

TestHost& TestHost::click(int x) { return mouse(true, false, x).after(50).mouse(false, false, x); }

void TestHost::setTime(int hour, int minute, int second) {
    // Microseconds since midnight: 10:00:00 gives 36,000,000,000, which is 36,000,000 ms. The
    // front item's delay is counted afresh from the new time.
    nowUs_ = ((hour * 60LL + minute) * 60 + second) * 1000000;
    takenAtUs_ = nowUs_;
}

bool TestHost::frontReady() const {
    return !script_.empty() && waitedSinceTaken_ && nowUs_ >= takenAtUs_ + script_.front().delayMs * 1000LL;
}

void TestHost::taken() {
    script_.pop_front();
    idlesWithoutInput_ = 0;
    // The next item's delay runs from this moment, and clearing the flag below makes the program
    // wait once more before it can have that item.
    takenAtUs_ = nowUs_;
    waitedSinceTaken_ = false;
}

void TestHost::tick() { nowUs_ += 1000; }

void TestHost::runReadyAction() {
    if (!frontReady() || !script_.front().action) return;
    // The action is moved out and its item removed before it runs, since it may script more input
    // itself. Run in place, it would see a script that is not yet empty, and taken() would come
    // after its pushes.
    std::function<void()> action = std::move(script_.front().action);
    taken();
    action();
}

void TestHost::write(std::string_view bytes) {
    payOwedUnits();
    output += bytes;
    screen.feed(bytes);
}

int TestHost::readKeyByte() {
    payOwedUnits();
    runReadyAction();
    if (!frontReady() || script_.front().isMouse) {
        lookedAtInput_ = true;
        return -1;
    }
    lookedAtInput_ = false;
    Item& item = script_.front();
    auto b = static_cast<unsigned char>(item.bytes.front());
    // Bytes left in the item stay ready, since taken() runs only after the last one; a two-byte
    // key is read by two calls with no wait between them.
    item.bytes.erase(0, 1);
    if (item.bytes.empty()) {
        // The rest of one item arrives together; the next key waits for the program.
        taken();
    }
    return b;
}

void TestHost::payOwedUnits() {
    if (owedUnits_ == 0) return;
    // The clock has already moved in waitUnits, so this only records the sleep. Waits of 100 and
    // 1000 units with nothing between them become one entry of 1100.
    waits.unitSleeps.push_back(owedUnits_);
    owedUnits_ = 0;
}

// When the next scripted item can be taken, on the grid of the milliseconds
// that empty looks at the input take.
long long TestHost::inputReadyUs() const {
    const long long ready = takenAtUs_ + script_.front().delayMs * 1000LL;
    if (ready <= nowUs_) return nowUs_;
    // Rounds up to a whole millisecond from now: an item due in 2,500 µs is reached after 3,000.
    // The script must not be empty here.
    return nowUs_ + (ready - nowUs_ + 999) / 1000 * 1000;
}

// Whether the next scripted item can end a wait for `what`.
bool TestHost::frontWatched(const WaitFor& what) const {
    if (script_.empty()) return false;
    const Item& front = script_.front();
    // An action is neither key nor mouse, so it ends a wait for either, but not a wait for the
    // clock alone.
    if (front.action) return what.keys || what.mouse;
    return front.isMouse ? what.mouse : what.keys;
}

void TestHost::idle(WaitFor what) {
    payOwedUnits();
    // A call that names nothing to wait for still counts as an input wait if the last look at the
    // input found nothing new.
    const bool input = what.keys || what.mouse || (!what.clockSecond && lookedAtInput_);
    lookedAtInput_ = false;
    if (input) {
        tick();
        waitedSinceTaken_ = true;
        // Waiting for a delayed item is fine; waiting with nothing (or only an item
        // the program never reads) left is not.
        if ((script_.empty() || frontReady()) && ++idlesWithoutInput_ > StuckAfterIdles) {
            idlesWithoutInput_ = 0;  // so that a test can go on using the host after catching this
            throw ScriptExhausted(script_.empty()
                                      ? "the program still waits for input after the script ran out"
                                      : "the program does not read the next scripted input");
        }
    }
    // The next full second, strictly later than now: exactly on a second, the wait lasts a whole
    // one. Input due at that same instant loses to the clock.
    const long long second = (nowUs_ / 1000000 + 1) * 1000000;
    if (frontWatched(what) && (!what.clockSecond || inputReadyUs() < second)) {
        nowUs_ = inputReadyUs();
        ++waits.inputWakes;
    } else if (what.clockSecond) {
        nowUs_ = second;
        ++waits.timedWakes;
    }
    // Otherwise nothing can come (or it is none yet): the stuck program is caught above, after a while.
}

bool TestHost::mouseOpen() {
    payOwedUnits();
    ++mouseOpens;
    return mouseAvailable;
}

void TestHost::mouseClose() {
    payOwedUnits();
    mouseShown = false;
}

void TestHost::mousePointer(bool shown) {
    payOwedUnits();
    mouseShown = shown;
}

MouseReport TestHost::mouseState() {
    payOwedUnits();
    runReadyAction();
    const MouseReport before = mouse_;
    if (frontReady() && script_.front().isMouse) {
        mouse_ = script_.front().report;
        taken();
    }
    // Only an unchanged report counts as an empty look. A press or a move is news, and the program
    // must get to act on it before an idle call with no named source is taken as a wait for input.
    lookedAtInput_ = mouse_.left == before.left && mouse_.right == before.right && mouse_.x == before.x &&
                     mouse_.y == before.y;
    return mouse_;
}

void TestHost::tone(int n) {
    payOwedUnits();
    tones.push_back({nowMs(), n});
}

TimeOfDay TestHost::timeOfDay() {
    payOwedUnits();
    lookedAtInput_ = false;
    ++nowUs_;  // reading the clock takes a little time, so a loop over it ends
    // Wraps at midnight, while nowUs_ itself keeps growing.
    long long s = (nowUs_ / 1000000) % 86400;
    return {static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60), static_cast<int>(s % 60)};
}

void TestHost::waitUnits(std::int64_t count) {
    ++unitWaitCalls;
    unitWaits += count;
    owedUnits_ += count;
    // Time passes at once, one millisecond a unit, so later readings are right even before the
    // sleep is booked.
    nowUs_ += 1000 * count;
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
        // A read-only directory bars new names only; a file already there can still be rewritten.
        if (readOnly.count(n) || (readOnlyDirectory && !files.count(n))) return -1;
        files[n].clear();
    } else if (!files.count(n)) {
        return -1;
    }
    // The handle is the index in open_. Closing only clears a flag and entries are never removed,
    // so a handle is not reused.
    open_.push_back(OpenFile{n, 0, forWrite, true, {}});
    return static_cast<int>(open_.size() - 1);
}

std::ptrdiff_t TestHost::fileRead(int handle, char* buffer, std::size_t size) {
    OpenFile& f = open_.at(static_cast<std::size_t>(handle));
    const std::string& content = files[f.name];
    // The position is capped at the length, so a read at the end gives 0. With 10 bytes and
    // position 8, a request for 4 returns 2.
    std::size_t n = std::min(size, content.size() - std::min(f.position, content.size()));
    content.copy(buffer, n, f.position);
    f.position += n;
    return static_cast<std::ptrdiff_t>(n);
}

bool TestHost::fileWrite(int handle, std::string_view bytes) {
    OpenFile& f = open_.at(static_cast<std::size_t>(handle));
    if (f.append) ++appendWrites;
    std::string_view kept = bytes;
    // A negative diskSpace means no limit. With 5 bytes left, a write of 8 keeps the first 5,
    // leaves 0 and returns false.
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
    // The count of opened files makes the name differ for each open, and the old file stays
    // untouched until the close.
    std::string temporary = n + "~" + std::to_string(open_.size());
    files[temporary].clear();
    open_.push_back(OpenFile{temporary, 0, true, true, n});
    return static_cast<int>(open_.size() - 1);
}

bool TestHost::fileCloseReplacing(int handle, bool keep) {
    OpenFile& f = open_.at(static_cast<std::size_t>(handle));
    f.open = false;
    // The old content is replaced only when keep is set; the temporary file goes either way.
    if (keep) files[f.replaces] = files[f.name];
    files.erase(f.name);
    return keep;
}

int TestHost::fileOpenAppend(std::string_view name, AppendStart& start) {
    std::string n(name);
    if (directories.count(n) || links.count(n) || readOnly.count(n) || unreadable.count(n)) return -1;
    if (readOnlyDirectory && !files.count(n)) return -1;
    // Indexing creates a missing file, so it exists from here on even if nothing is written. An
    // existing empty file also counts as new.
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
    // Ending a job with nothing written still records an empty one.
    printJobs.push_back(printJob_);
    printJob_.clear();
    return printOutcome;
}

void TestHost::exit(int code) {
    payOwedUnits();
    // Unwinds out of the program instead of ending the process; exitCodeOf catches it and returns
    // the code.
    throw ProgramExit{code};
}

}  // namespace daxo
