#include "platform/fm_sound.h"

#include "platform/host.h"
#include "platform/waiting.h"

namespace daxo {

namespace {
void (*tenthWait)() = nullptr;
void pause() {
    if (tenthWait) tenthWait();
}
}  // namespace

void useTenthWait(void (*wait)()) { tenthWait = wait; }

// The driver's request is function 3 with the fixed parameter 20 and the tone
// number; on this host the tone number alone chooses the note.
void fmTone(int n) {
    waiting::news();
    host().tone(n);
}
void fmCorrectTone() { fmTone(6); }
void fmWrongTone() { fmTone(32); }

void fmScaleUp() {
    for (int i = 1; i <= 7; ++i) {
        fmTone(2 + 4 * i);
        pause();
    }
}

void fmScaleDown() {
    for (int i = 1; i <= 7; ++i) {
        fmTone(36 - 4 * i);
        pause();
    }
}

}  // namespace daxo
