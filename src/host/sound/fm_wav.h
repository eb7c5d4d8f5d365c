// FM tones rendered into a WAV file (16-bit PCM, mono) instead of a device,
// each at the time it is requested by the clock the writer is given.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "host/sound/fm_mixer.h"
#include "host/sound/fm_output.h"

namespace daxo {

class FmWavWriter : public FmOutput {
public:
    // Null when the file cannot be created.  Time 0 of the file is the clock's
    // reading now.
    static std::unique_ptr<FmWavWriter> create(const std::string& path, FmClock clock,
                                               int sampleRate = FmSampleRate);
    ~FmWavWriter() override;

    // Renders the stretch since the last tone, starts tone n, and leaves on
    // disk a complete file that ends when the new tone has died away, so it is
    // whole even if the program ends without closing it.
    void play(int n) override;

private:
    FmWavWriter(std::FILE* file, FmClock clock, int sampleRate);
    void writeFrames(FmVoices& voices, std::int64_t frames);
    void finishFile(std::int64_t frames);

    std::FILE* file_;
    FmClock clock_;
    int sampleRate_;
    long long startMs_;
    FmVoices voices_;
    std::int64_t rendered_ = 0;  // frames of voices_ that are final on disk
    bool failed_ = false;
};

}  // namespace daxo
