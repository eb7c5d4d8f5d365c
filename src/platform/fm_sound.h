// FM tones.  Callers test Settings.fmBeep before using these.
#pragma once

namespace daxo {

void fmTone(int n);
void fmCorrectTone();
void fmWrongTone();
void fmScaleUp();
void fmScaleDown();
// The wait of about a tenth of a second that the scales pause with.
void useTenthWait(void (*wait)());

}  // namespace daxo
