// What the commands say, in the reader's language: Japanese when the locale
// asks for it (LC_ALL, LC_MESSAGES or LANG starting with "ja"), English
// otherwise, through GNU gettext and the catalogue built from po/.
#pragma once

#include "common/wording.h"

namespace daxo {

// Takes the language of the locale for the messages (numbers stay as in C),
// with the catalogue found from the program's own folder, as the modules are.
void useReadersLanguage();

// Back to the C locale the game has always run in.
void leaveReadersLanguage();

// english in the reader's language.
const char* tr(const char* english);
// The text for n of something ("%s game", "%s games" in English).
const char* trn(const char* one, const char* many, unsigned long n);

// The two, for the game side's texts.
inline constexpr Wording ReadersWording{tr, trn};

}  // namespace daxo
