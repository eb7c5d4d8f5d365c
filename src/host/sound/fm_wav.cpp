/*
 * Writes tones to a WAV file that is complete again after each play that succeeds. Frames before
 * the latest tone's start are final and counted by rendered_; behind them lies a provisional tail,
 * rendered from a copy of the voices, which the next play overwrites. The header is rewritten
 * last, when the new length is known.
 */
#include "host/sound/fm_wav.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace daxo {

namespace {
constexpr long HeaderBytes = 44;
constexpr int BytesPerFrame = 2;

void putLe(unsigned char* at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

std::array<unsigned char, HeaderBytes> header(int sampleRate, std::int64_t frames) {
    std::array<unsigned char, HeaderBytes> h{};
    auto dataBytes = static_cast<std::uint32_t>(frames * BytesPerFrame);
    auto rate = static_cast<std::uint32_t>(sampleRate);
    std::copy_n("RIFF", 4, h.begin());
    // RIFF counts the bytes after its own first 8, so 44 - 8 = 36 plus the samples: 480 frames
    // give 960 data bytes and 996 here.
    putLe(&h[4], 36 + dataBytes, 4);
    std::copy_n("WAVEfmt ", 8, h.begin() + 8);
    putLe(&h[16], 16, 4);
    putLe(&h[20], 1, 2);  // PCM
    putLe(&h[22], 1, 2);  // mono
    putLe(&h[24], rate, 4);
    putLe(&h[28], rate * BytesPerFrame, 4);
    putLe(&h[32], BytesPerFrame, 2);
    putLe(&h[34], 16, 2);
    std::copy_n("data", 4, h.begin() + 36);
    putLe(&h[40], dataBytes, 4);
    return h;
}
}  // namespace

std::unique_ptr<FmWavWriter> FmWavWriter::create(const std::string& path, FmClock clock, int sampleRate) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return nullptr;
    auto writer = std::unique_ptr<FmWavWriter>(new FmWavWriter(file, std::move(clock), sampleRate));
    writer->finishFile(0);
    return writer;
}

// startMs_ reads clock_, not the moved-from parameter, and so relies on clock_ being declared
// before it in the class.
FmWavWriter::FmWavWriter(std::FILE* file, FmClock clock, int sampleRate)
    : file_(file),
      clock_(std::move(clock)),
      sampleRate_(sampleRate),
      startMs_(clock_()),
      voices_(sampleRate) {}

FmWavWriter::~FmWavWriter() { std::fclose(file_); }

void FmWavWriter::play(int n) {
    if (failed_) return;
    // 250 ms at 48000 Hz gives frame 12000. A second tone within the same millisecond gets the
    // same frame, with nothing rendered between them.
    std::int64_t due = (clock_() - startMs_) * sampleRate_ / 1000;
    if (std::fseek(file_, HeaderBytes + static_cast<long>(rendered_) * BytesPerFrame, SEEK_SET) != 0) {
        failed_ = true;
        return;
    }
    if (due > rendered_) {
        writeFrames(voices_, due - rendered_);
        rendered_ = due;
    }
    voices_.start(n);

    // The tail is rendered from a copy, so the next tone can cut in wherever it
    // comes; the file only grows, since every tone lasts as long as the last.
    FmVoices tail = voices_;
    std::int64_t end = rendered_;
    while (tail.sounding()) {
        std::int64_t block = sampleRate_ / 100;
        writeFrames(tail, block);
        end += block;
    }
    finishFile(end);
}

void FmWavWriter::writeFrames(FmVoices& voices, std::int64_t frames) {
    std::array<float, 1024> mix;
    std::array<unsigned char, mix.size() * BytesPerFrame> bytes;
    while (frames > 0 && !failed_) {
        std::size_t count = static_cast<std::size_t>(std::min<std::int64_t>(frames, mix.size()));
        voices.render(mix.data(), count);
        for (std::size_t i = 0; i < count; ++i) {
            // render clamps the mix to -1..1, so the product stays within -32767..32767 and fits
            // 16 bits; 0.5 becomes 16384.
            auto s = static_cast<std::int16_t>(std::lround(mix[i] * 32767.0f));
            putLe(&bytes[i * BytesPerFrame], static_cast<std::uint16_t>(s), BytesPerFrame);
        }
        if (std::fwrite(bytes.data(), BytesPerFrame, count, file_) != count) failed_ = true;
        frames -= static_cast<std::int64_t>(count);
    }
}

// Leaves the file position just behind the header, which is why play seeks before it writes
// samples.
void FmWavWriter::finishFile(std::int64_t frames) {
    auto h = header(sampleRate_, frames);
    failed_ = failed_ || std::fseek(file_, 0, SEEK_SET) != 0 ||
              std::fwrite(h.data(), 1, h.size(), file_) != h.size() || std::fflush(file_) != 0;
}

}  // namespace daxo
