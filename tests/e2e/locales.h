// The Japanese locale the tests of the messages need, made with localedef
// when the system does not have it yet.
#pragma once

namespace daxo::e2e {

// Whether ja_JP.UTF-8 is there (made now if it can be).
bool haveJapaneseLocale();

}  // namespace daxo::e2e
