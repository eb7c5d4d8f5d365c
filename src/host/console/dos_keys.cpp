/*
 * Turns named keys and typed text into the bytes the program reads as keyboard input. dosKeyBytes
 * gives a fixed sequence for a key, while typedTextBytes decodes UTF-8 and hands each character to
 * appendTypedCharacter, which adds its Shift-JIS code.
 */
#include "host/console/dos_keys.h"

#include "common/escape_keys.h"
#include "common/sjis.h"
#include "host/console/unicode_text.h"

namespace daxo {

std::string_view dosKeyBytes(DosKey key) {
    switch (key) {
        case DosKey::Up:
            return escapeKeys::bytes<escapeKeys::Up>;
        case DosKey::Down:
            return escapeKeys::bytes<escapeKeys::Down>;
        case DosKey::Left:
            return escapeKeys::bytes<escapeKeys::Left>;
        case DosKey::Right:
            return escapeKeys::bytes<escapeKeys::Right>;
        case DosKey::F1:
            return escapeKeys::bytes<escapeKeys::F1>;
        case DosKey::F2:
            return escapeKeys::bytes<escapeKeys::F2>;
        case DosKey::F3:
            return escapeKeys::bytes<escapeKeys::F3>;
        case DosKey::F4:
            return escapeKeys::bytes<escapeKeys::F4>;
        case DosKey::F5:
            return escapeKeys::bytes<escapeKeys::F5>;
        // Today's keyboards send 127 for the Backspace key, which on the DOS
        // machines sent 8; the DEL byte comes from the Delete key.
        case DosKey::Backspace:
            return "\b";
        case DosKey::Delete:
            return "\x7f";
        case DosKey::Tab:
            return "\t";
        case DosKey::Escape:
            return "\x1b";
        case DosKey::Enter:
            return "\r";
        // Keys without bytes of their own share OtherKeyBytes. They are listed instead of using
        // default, so a compiler can warn when a new DosKey is not handled.
        case DosKey::F6:
        case DosKey::F7:
        case DosKey::F8:
        case DosKey::F9:
        case DosKey::F10:
        case DosKey::Home:
        case DosKey::End:
        case DosKey::Insert:
        case DosKey::PageUp:
        case DosKey::PageDown:
            break;
    }
    return OtherKeyBytes;
}

void appendTypedCharacter(std::string& keys, char32_t u) {
    // 127 in typed text is the Backspace key and becomes 8, not the DEL byte of the Delete key.
    if (u == 0x7F) {
        keys += dosKeyBytes(DosKey::Backspace);
        return;
    }
    const int code = sjisFromUnicode(u);
    // A character that Shift-JIS lacks is left out without a replacement.
    if (code < 0) return;
    // The lead byte goes first: "あ" is 0x82A0 and adds 0x82, then 0xA0, while "A" adds 0x41 alone.
    if (code > 0xFF) keys += static_cast<char>(code >> 8);
    keys += static_cast<char>(code & 0xFF);
}

std::string typedTextBytes(std::string_view utf8) {
    Utf8Decoder decoder;
    std::string keys;
    for (char ch : utf8) {
        const char32_t u = decoder.feed(static_cast<unsigned char>(ch));
        // The decoder gives NoCharacter until a sequence is complete. Control characters below
        // 0x20 are dropped, so a line break in the text does not act as Enter.
        if (u != Utf8Decoder::NoCharacter && u >= 0x20) appendTypedCharacter(keys, u);
    }
    return keys;
}

}  // namespace daxo
