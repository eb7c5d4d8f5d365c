#include "platform/keyboard.h"

#include "common/escape_keys.h"
#include "common/sjis.h"
#include "platform/host.h"
#include "platform/key_codes.h"
#include "platform/screen.h"
#include "platform/waiting.h"

namespace daxo {

KeyboardState keyboard;

namespace {

// After the close, ESC and nothing by turns: never two ESC at once, which
// the line input would swallow whole as a cursor key.
int closingKeyByte() {
    keyboard.closingEscapeGiven = !keyboard.closingEscapeGiven;
    return keyboard.closingEscapeGiven ? Key::Escape : -1;
}

int readByte() {
    if (host().closeRequested()) return closingKeyByte();
    int b = host().readKeyByte();
    if (b == Key::Delete || b == Key::PcAtPrefix) return Key::Escape;
    return b;
}

// pollKey without giving the processor up when nothing is pending.
bool readKey() {
    if (keyboard.pushedBack != 0) {
        lastKey = keyboard.pushedBack;
        keyboard.pushedBack = 0;
        return true;
    }
    int b = readByte();
    if (b < 0) {
        lastKey = 0;
        return false;
    }
    if (isSjisLeadByte(static_cast<unsigned char>(b))) {
        int next = readByte();
        if (next >= 0) b = b << 8 | next;
    }
    lastKey = static_cast<std::uint16_t>(b);
    waiting::news();
    return true;
}

}  // namespace

bool pollKey(waiting::LookPlace where) {
    if (readKey()) return true;
    // Every wait of the game polls; this keeps the waiting from burning a core.
    waiting::nothingNew(waiting::Looked::Keys, where);
    return false;
}

std::uint16_t waitKey() {
    while (!pollKey()) {}
    return lastKey;
}

namespace {

// What ESC and each letter become in lastKey.
struct EscapeKeyCode {
    char letter;
    std::uint16_t code;
};
constexpr EscapeKeyCode EscapeKeyCodes[] = {
    {escapeKeys::Up, Key::Up},
    {escapeKeys::Down, Key::Down},
    {escapeKeys::Left, Key::Left},
    {escapeKeys::Right, Key::Right},
    // f1 … f5 commit the digits 1 … 5.
    // Kept as the original had it: docs/faithful.md, "The game's feedback".
    {escapeKeys::F1, '1'},
    {escapeKeys::F2, '2'},
    {escapeKeys::F3, '3'},
    {escapeKeys::F4, '4'},
    {escapeKeys::F5, '5'},
};

}  // namespace

void translateSpecialKey() {
    if (lastKey != Key::Escape) return;
    if (!readKey()) {
        lastKey = Key::Escape;
        return;
    }
    const std::uint16_t letter = lastKey;
    lastKey = Key::Escape;
    for (const EscapeKeyCode& k : EscapeKeyCodes)
        if (letter == static_cast<std::uint16_t>(k.letter)) lastKey = k.code;
}

void pushBackKey(std::uint16_t code) {
    if (code != 0) keyboard.pushedBack = code;
}

std::string inputLine(int width) {
    std::string line;
    auto removeLast = [&line] {
        if (line.empty()) return;
        std::size_t start = 0, last = 0;
        while (start < line.size()) {
            last = start;
            start +=
                isSjisLeadByte(static_cast<unsigned char>(line[start])) && start + 1 < line.size() ? 2 : 1;
        }
        std::size_t columns = line.size() - last;
        line.resize(last);
        for (std::size_t i = 0; i < columns; ++i) printText("\b \b");
    };
    const auto room = [&] { return static_cast<int>(width) - static_cast<int>(line.size()); };
    for (;;) {
        std::uint16_t key = waitKey();
        if (key == Key::Enter) {
            newLine();
            return line;
        }
        if (key == Key::Escape) {
            if (readKey()) continue;  // a cursor or function key: swallowed whole
            while (!line.empty()) removeLast();
            newLine();
            return line;
        }
        if (key == Key::Backspace) {
            removeLast();
        } else if (key == Key::EraseLine) {
            while (!line.empty()) removeLast();
        } else if (key == Key::Tab) {
            int count = 8 - static_cast<int>(line.size() % 8);
            if (count <= room() && line.size() + static_cast<std::size_t>(count) <= 80) {
                std::string spaces(static_cast<std::size_t>(count), ' ');
                line += spaces;
                printText(spaces);
            }
        } else if (key >= 32) {
            int w = key > 255 ? 2 : 1;
            if (w <= room() && line.size() + static_cast<std::size_t>(w) <= 80) {
                std::string ch;
                if (w == 2) ch += static_cast<char>(key >> 8);
                ch += static_cast<char>(key & 0xFF);
                line += ch;
                printText(ch);
            }
        }
    }
}

void flushKeys() {
    while (pollKey()) {}
}

}  // namespace daxo
