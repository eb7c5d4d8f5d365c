#include "host/sound/fm_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "host/fm_signal.h"

namespace daxo {
namespace {

constexpr int Rate = FmSampleRate;
constexpr std::size_t Ms = Rate / 1000;

TEST(SpscQueueTest, KeepsOrderAcrossWrapAroundAndRefusesWhenFull) {
    SpscQueue<int, 8> queue;
    int next = 0, expected = 0;
    for (int round = 0; round < 5; ++round) {
        while (queue.push(next)) ++next;
        EXPECT_EQ(next - expected, 8);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(queue.pop(), expected++);
    }
    while (auto item = queue.pop()) EXPECT_EQ(*item, expected++);
    EXPECT_EQ(expected, next);
}

TEST(SpscQueueTest, HandsEveryItemOverInOrderBetweenTwoThreads) {
    constexpr int Count = 200000;
    SpscQueue<int, 64> queue;
    std::thread producer([&] {
        for (int i = 0; i < Count;)
            if (queue.push(i)) ++i;
    });
    int expected = 0;
    while (expected < Count) {
        if (auto item = queue.pop()) { ASSERT_EQ(*item, expected++); }
    }
    producer.join();
    EXPECT_FALSE(queue.pop());
}

// The mixer's output when tone numbers are requested before the blocks given.
std::vector<float> mix(const std::vector<std::pair<std::size_t, int>>& requestsAt, std::size_t frames) {
    FmMixer mixer(Rate);
    std::vector<float> out(frames);
    std::size_t done = 0;
    for (auto [at, n] : requestsAt) {
        if (at > done) mixer.render(out.data() + done, at - done);
        done = std::max(done, at);
        mixer.request(n);
    }
    mixer.render(out.data() + done, frames - done);
    return out;
}

TEST(FmMixerTest, NewToneCutsTheSoundingOneAtOnceWithoutAClick) {
    std::vector<float> low = synthesiseNote(6, Rate), high = synthesiseNote(10, Rate);
    // Cut the first tone where it swings widest, where a hard cut would step furthest.
    std::size_t cut = 30 * Ms;
    for (std::size_t i = 30 * Ms; i < 50 * Ms; ++i)
        if (std::abs(low[i]) > std::abs(low[cut])) cut = i;

    std::vector<float> out = mix({{0, 6}, {cut, 10}}, cut + high.size() + 10 * Ms);
    EXPECT_LE(largestStep(out), 1.1f * std::max(largestStep(low), largestStep(high)));
    for (std::size_t i = 0; i < cut; ++i) ASSERT_EQ(out[i], low[i]) << i;
    // Once the cut tone has faded, only the new one sounds, from the block it was requested for.
    for (std::size_t i = 6 * Ms; i < high.size(); ++i) ASSERT_FLOAT_EQ(out[cut + i], high[i]) << i;
    for (std::size_t i = cut + high.size(); i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f);
}

TEST(FmMixerTest, RequestsBetweenTwoBlocksLeaveOnlyTheLastToSound) {
    // With a tenth of a second shorter than a unit, a whole scale arrives at once.
    std::vector<float> last = synthesiseNote(30, Rate);
    std::vector<std::pair<std::size_t, int>> scale;
    for (int n = 6; n <= 30; n += 4) scale.push_back({0, n});
    std::vector<float> out = mix(scale, last.size());
    for (std::size_t i = 0; i < last.size(); ++i) ASSERT_EQ(out[i], last[i]) << i;
}

TEST(FmMixerTest, AFloodOfTonesAMillisecondApartNeitherClipsNorClicks) {
    std::vector<std::pair<std::size_t, int>> flood;
    for (std::size_t i = 0; i < 40; ++i) flood.push_back({i * Ms, 32 - static_cast<int>(i % 7) * 4});
    std::vector<float> out = mix(flood, 200 * Ms);
    EXPECT_LT(largestMagnitude(out), 1.0f);
    EXPECT_LE(largestStep(out), 1.1f * largestStep(synthesiseNote(32, Rate)));
}

}  // namespace
}  // namespace daxo
