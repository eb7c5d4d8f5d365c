#include "host/sound/fm_mixer.h"

#include <algorithm>

namespace daxo {

namespace {
constexpr double FadeS = 0.005;
}

FmVoices::FmVoices(int sampleRate)
    : sampleRate_(sampleRate), fadeLength_(static_cast<std::size_t>(FadeS * sampleRate)) {}

void FmVoices::start(int n) {
    for (Voice& v : voices_) {
        if (!v.active || v.fading) continue;
        // A tone that has not sounded yet is simply replaced.
        if (v.position == 0) {
            v.active = false;
        } else {
            v.fading = true;
            v.fadeLeft = fadeLength_;
        }
    }
    auto slot = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.active; });
    if (slot == voices_.end()) {
        // Only a flood of tones under a millisecond apart gets here: the
        // quietest fading voice gives way.
        slot = std::min_element(voices_.begin(), voices_.end(),
                                [](const Voice& a, const Voice& b) { return a.fadeLeft < b.fadeLeft; });
    }
    *slot = Voice{FmNote(n, sampleRate_), 0, true, false, 0};
}

void FmVoices::render(float* out, std::size_t frames) {
    std::fill(out, out + frames, 0.0f);
    for (Voice& v : voices_) {
        for (std::size_t i = 0; i < frames && v.active; ++i) {
            float gain = 1.0f;
            if (v.fading) {
                gain = static_cast<float>(v.fadeLeft) / static_cast<float>(fadeLength_);
                if (v.fadeLeft-- == 0) v.active = false;
            }
            out[i] += gain * v.note.sample(v.position++);
            if (v.position >= v.note.length()) v.active = false;
        }
    }
    // Never reached by the game's tones; a flood of them is held in range.
    for (std::size_t i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

bool FmVoices::sounding() const {
    return std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; });
}

void FmMixer::render(float* out, std::size_t frames) {
    while (auto n = queue_.pop()) voices_.start(*n);
    voices_.render(out, frames);
}

}  // namespace daxo
