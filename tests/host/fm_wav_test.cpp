/*
 * Checks that tones played against a clock end up in a WAV file at the matching sample positions.
 * The fixture's clockMs stands in for time: a test sets it, calls play, then decodes the file with
 * readWav and compares it with freshly synthesised notes. The clock's value when the writer is
 * created becomes the start of the file, so it must be set before that.
 */
#include "host/sound/fm_wav.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/fm_sound.h"
#include "state/settings.h"
#include "state/timing.h"
#include "support/harness.h"
#include "support/scratch_directory.h"

namespace daxo {
namespace {

constexpr int Rate = FmSampleRate;
// Samples in a millisecond, by integer division. The exact positions and lengths expected below
// need a rate that is a multiple of 1000.
constexpr std::size_t Ms = Rate / 1000;

// Reads a little-endian number of up to four bytes, starting from the highest: bytes 10 27 hex
// give 2710 hex, or 10000. The caller must make sure the bytes exist.
std::uint32_t le(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

// The samples of a 16-bit mono PCM WAV file at our rate, checking its header.
std::vector<float> readWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_GE(b.size(), 44u);
    // EXPECT_GE does not stop the function, so this return keeps the fixed header offsets from
    // being read in a short file.
    if (b.size() < 44) return {};
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    // A RIFF size leaves out the first 8 bytes, the tag and the size field itself.
    EXPECT_EQ(le(b, 4, 4), b.size() - 8);
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le(b, 20, 2), 1u);  // PCM
    EXPECT_EQ(le(b, 22, 2), 1u);  // mono
    EXPECT_EQ(le(b, 24, 4), static_cast<std::uint32_t>(Rate));
    EXPECT_EQ(le(b, 34, 2), 16u);
    EXPECT_EQ(b.substr(36, 4), "data");
    EXPECT_EQ(le(b, 40, 4), b.size() - 44);
    std::vector<float> x;
    // Going through int16_t restores the sign, so FFFF hex becomes -1. Dividing by 32767 makes one
    // step of the file 1/32767, the tolerance used in the comparisons.
    for (std::size_t at = 44; at + 1 < b.size(); at += 2)
        x.push_back(static_cast<float>(static_cast<std::int16_t>(le(b, at, 2))) / 32767.0f);
    return x;
}

class FmWavTest : public DaxoTest {
protected:
    ScratchDirectory scratch{"fm-wav"};
    std::filesystem::path dir = scratch.path();
    std::filesystem::path wav = dir / "tones.wav";
    long long clockMs = 0;

    // The environment belongs to the whole process, so the variable is cleared even when an
    // assertion ended the test early.
    void TearDown() override { ::unsetenv("DAXO_FM_WAV"); }

    // The callback reads clockMs through this fixture at each call, so the writer must not outlive
    // it.
    std::unique_ptr<FmWavWriter> writer() {
        auto w = FmWavWriter::create(wav.string(), [this] { return clockMs; });
        EXPECT_TRUE(w);
        return w;
    }
};

struct Played {
    long long atMs;
    int n;
};

// The start scale, a right digit, a wrong one and the goal scale, as a game
// plays them with one unit wait a millisecond.
TEST_F(FmWavTest, TheGamesTonesLandInTheFileAtTheTimesTheyArePlayed) {
    settings.timerAdjust = 1000;
    fmScaleUp();
    fmCorrectTone();
    waitSecond();
    fmWrongTone();
    waitTenth();
    fmWrongTone();
    waitSecond();
    fmScaleDown();

    // The scale waits a tenth after its last tone as well, which puts the right digit at 700.
    // Single tones take no time themselves: 700 + 1000 gives 1700, a tenth more 1800, another
    // second 2800.
    const std::vector<Played> expected = {
        {0, 6},     {100, 10},  {200, 14},  {300, 18},  {400, 22},  {500, 26},  {600, 30},  // start
        {700, 6},                                                                           // right
        {1700, 32}, {1800, 32},                                                             // wrong
        {2800, 32}, {2900, 28}, {3000, 24}, {3100, 20}, {3200, 16}, {3300, 12}, {3400, 8},  // goal
    };
    ASSERT_EQ(host.tones.size(), expected.size());
    const long long start = host.tones.front().atMs;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(host.tones[i].atMs - start, expected[i].atMs) << "tone " << i;
        EXPECT_EQ(host.tones[i].n, expected[i].n) << "tone " << i;
    }

    // The file begins 50 ms before the first tone.
    clockMs = start - 50;
    {
        auto w = writer();
        for (const TestHost::Tone& t : host.tones) {
            clockMs = t.atMs;
            w->play(t.n);
        }
    }
    std::vector<float> x = readWav(wav);
    const std::size_t origin = 50 * Ms;
    const std::size_t toneLength = synthesiseNote(6, Rate).size();
    // The last tone starts at 3400 ms and rings out in full. Tone 6 supplies the length for it,
    // which relies on the scale's notes being equally long.
    ASSERT_EQ(x.size(), origin + 3400 * Ms + toneLength);
    for (std::size_t i = 0; i < origin; ++i) ASSERT_EQ(x[i], 0.0f) << i;

    // Each tone, sample for sample once the one it cut has faded, up to the next.
    for (std::size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(k);
        std::vector<float> tone = synthesiseNote(expected[k].n, Rate);
        std::size_t at = origin + static_cast<std::size_t>(expected[k].atMs) * Ms;
        std::size_t until =
            k + 1 < expected.size() ? origin + static_cast<std::size_t>(expected[k + 1].atMs) * Ms : x.size();
        // The first 6 ms are passed over because the fading remainder of the previous tone may
        // still be mixed in. Past the note's own length silence is expected, as in the one-second
        // gaps.
        for (std::size_t i = at + 6 * Ms; i < until; ++i) {
            float want = i - at < tone.size() ? tone[i - at] : 0.0f;
            ASSERT_NEAR(x[i], want, 1.0f / 32767) << "at " << (i - origin) / Ms << " ms";
        }
    }
}

TEST_F(FmWavTest, FileIsCompleteAfterEveryToneWithoutBeingClosed) {
    const std::size_t toneLength = synthesiseNote(6, Rate).size();
    auto w = writer();
    // A header without samples is already on disk; a shorter file would fail inside readWav.
    EXPECT_TRUE(readWav(wav).empty());
    clockMs = 1000;
    w->play(6);
    EXPECT_EQ(readWav(wav).size(), 1000 * Ms + toneLength);
    clockMs = 1050;
    w->play(10);
    std::vector<float> x = readWav(wav);
    // The second tone overlaps the first instead of following it, so the end moves by only 50 ms.
    ASSERT_EQ(x.size(), 1050 * Ms + toneLength);
    // The first tone's tail, written ahead, was replaced where the second cut in.
    std::vector<float> first = synthesiseNote(6, Rate), second = synthesiseNote(10, Rate);
    for (std::size_t i = 0; i < 50 * Ms; ++i) ASSERT_NEAR(x[1000 * Ms + i], first[i], 1.0f / 32767) << i;
    for (std::size_t i = 6 * Ms; i < toneLength; ++i)
        ASSERT_NEAR(x[1050 * Ms + i], second[i], 1.0f / 32767) << i;
}

TEST_F(FmWavTest, EnvironmentVariableChoosesTheFileAndAnUnwritableOneLeavesTonesSilent) {
    ::setenv("DAXO_FM_WAV", wav.c_str(), 1);
    // The variable must be set before open. The clock stays at 0, so no silence precedes the tone
    // and the file is exactly one note long.
    auto out = FmOutput::open([this] { return clockMs; });
    out->play(18);
    EXPECT_EQ(readWav(wav).size(), synthesiseNote(18, Rate).size());

    std::filesystem::path nowhere = dir / "missing" / "tones.wav";
    ::setenv("DAXO_FM_WAV", nowhere.c_str(), 1);
    // The parent folder does not exist, so the file cannot be created, yet open must still return
    // an output that accepts play.
    auto silent = FmOutput::open([this] { return clockMs; });
    silent->play(18);
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

}  // namespace
}  // namespace daxo
