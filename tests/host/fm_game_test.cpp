// A whole game with FM tones, rendered to a WAV file at the times the game played them.
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/sound/fm_synth.h"
#include "host/sound/fm_wav.h"
#include "support/game_run.h"
#include "support/scratch_directory.h"

namespace daxo {
namespace {

class FmGameTest : public GameTest {
protected:
    ScratchDirectory scratch{"fm-game"};
    std::filesystem::path wav = scratch / "tones.wav";

    // The loudest sample of the file within [fromMs, toMs).
    static float peak(const std::vector<std::int16_t>& x, long long fromMs, long long toMs) {
        float p = 0;
        for (long long i = fromMs * FmSampleRate / 1000; i < toMs * FmSampleRate / 1000; ++i)
            if (i >= 0 && static_cast<std::size_t>(i) < x.size())
                p = std::max(p, std::abs(static_cast<float>(x[static_cast<std::size_t>(i)])) / 32767.0f);
        return p;
    }
};

TEST_F(FmGameTest, StartRightWrongAndGoalTonesLandAtTheirTimes) {
    configure({.fmBeep = 1});
    playFromMenu([&](const Digits& p) {
        std::string keys = answerKeys(p);
        char wrong = static_cast<char>('0' + (keys[0] - '0' + 1) % 10);
        answer(std::string(1, wrong) + keys);
        leave();
    });
    ASSERT_EQ(run("/L1000"), 0);

    // start scale, one wrong digit (tone 32, a tenth, tone 32), six right digits, goal scale
    const auto& t = host.tones;
    ASSERT_EQ(t.size(), 7u + 2 + 6 + 7);
    for (int i = 1; i < 7; ++i) EXPECT_EQ(t[i].atMs - t[i - 1].atMs, 100) << "start scale, tone " << i;
    EXPECT_EQ(t[7].n, 32);
    EXPECT_EQ(t[8].n, 32);
    EXPECT_EQ(t[8].atMs - t[7].atMs, 100);
    for (int i = 9; i < 15; ++i) EXPECT_EQ(t[i].n, 6);
    EXPECT_GE(t[9].atMs - t[8].atMs, 1000) << "the wrong digit shows for a second before the next attempt";
    for (int i = 16; i < 22; ++i) EXPECT_EQ(t[i].atMs - t[i - 1].atMs, 100) << "goal scale, tone " << i;
    EXPECT_EQ(t[15].n, 32);
    EXPECT_EQ(t[21].n, 8);

    // The same tones rendered to a file on the game's clock.
    long long now = t.front().atMs - 100;
    {
        auto writer = FmWavWriter::create(wav.string(), [&now] { return now; });
        ASSERT_TRUE(writer);
        for (const TestHost::Tone& tone : t) {
            now = tone.atMs;
            writer->play(tone.n);
        }
    }
    std::ifstream in(wav, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 44u);
    std::vector<std::int16_t> samples((bytes.size() - 44) / 2);
    std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);

    const long long origin = t.front().atMs - 100;
    EXPECT_EQ(peak(samples, 0, 100), 0.0f) << "silence before the start signal";
    for (const TestHost::Tone& tone : t)
        EXPECT_GT(peak(samples, tone.atMs - origin, tone.atMs - origin + 20), 0.05f)
            << "tone at " << tone.atMs;
    // Between the start scale and the first digit nothing sounds once the last tone has died away.
    long long quietFrom = t[6].atMs - origin + 200, quietTo = t[7].atMs - origin;
    ASSERT_GT(quietTo, quietFrom);
    EXPECT_EQ(peak(samples, quietFrom, quietTo), 0.0f);
}

}  // namespace
}  // namespace daxo
