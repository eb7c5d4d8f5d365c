// Figures of the FM sound path: how long a tone request takes to reach the
// rendered stream, and what the audio thread costs while nothing sounds.
//
// With a sound device the figures are PortAudio's own callback thread; on a
// machine without one, a thread that renders blocks at the pace a device
// would ask for them stands in, and the device's own buffering is not counted.
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "host/sound/fm_mixer.h"
#include "host/sound/portaudio/fm_device.h"

using namespace daxo;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int Trials = 30;
constexpr std::size_t SimulatedBlock = 128;

long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Set by the measuring thread before a request, read by the rendering thread.
struct Probe {
    int sampleRate = FmSampleRate;
    std::atomic<long long> requestedNs{0};
    std::atomic<long long> soundedNs{0};  // when the first non-silent sample was rendered
};

void observe(const float* block, std::size_t frames, void* context) {
    auto* probe = static_cast<Probe*>(context);
    long long requested = probe->requestedNs.load(std::memory_order_acquire);
    if (requested == 0 || probe->soundedNs.load(std::memory_order_relaxed) != 0) return;
    for (std::size_t i = 0; i < frames; ++i) {
        if (std::abs(block[i]) > 1e-4f) {
            long long offsetNs = static_cast<long long>(i) * 1000000000LL / probe->sampleRate;
            probe->soundedNs.store(nowNs() + offsetNs, std::memory_order_release);
            return;
        }
    }
}

// Stands in for a device's callback thread: a block every block period.
class PacedRenderer {
public:
    // Without rendering, the thread only wakes: the floor any device thread costs at this period.
    PacedRenderer(Probe& probe, bool rendering)
        : mixer_(FmSampleRate), rendering_(rendering), thread_([this, &probe] { run(probe); }) {}
    ~PacedRenderer() {
        stop_ = true;
        thread_.join();
    }
    void play(int n) { mixer_.request(n); }

private:
    void run(Probe& probe) {
        std::vector<float> block(SimulatedBlock);
        auto period = std::chrono::nanoseconds(1000000000LL * SimulatedBlock / FmSampleRate);
        auto next = Clock::now();
        while (!stop_) {
            if (rendering_) {
                mixer_.render(block.data(), block.size());
                observe(block.data(), block.size(), &probe);
            }
            next += period;
            std::this_thread::sleep_until(next);
        }
    }
    FmMixer mixer_;
    bool rendering_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

template <class Play>
void measure(Play play, Probe& probe, double bufferingMs, const char* path) {
    std::vector<double> latencies;
    for (int t = 0; t < Trials; ++t) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the last tone has died away
        probe.soundedNs = 0;
        probe.requestedNs.store(nowNs(), std::memory_order_release);
        play(18);
        while (probe.soundedNs.load(std::memory_order_acquire) == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        latencies.push_back(static_cast<double>(probe.soundedNs - probe.requestedNs) / 1e6);
        probe.requestedNs = 0;
    }
    std::sort(latencies.begin(), latencies.end());
    double median = latencies[latencies.size() / 2], worst = latencies.back();
    std::printf("tone request to first sounding sample rendered (%s): median %.2f ms, worst %.2f ms\n", path,
                median, worst);
    if (bufferingMs >= 0)
        std::printf(
            "  plus the device's output latency %.2f ms: worst %.2f ms to the speaker (target: under 10 "
            "ms)\n",
            bufferingMs, worst + bufferingMs);
    else
        std::printf(
            "  block of %zu frames (%.2f ms); the device's own buffering is not measured here "
            "(target: under 10 ms in all)\n",
            SimulatedBlock, 1000.0 * SimulatedBlock / FmSampleRate);
}

void measureIdle(const char* path) {
    constexpr double Seconds = 5;
    double cpu = cpuSeconds();
    auto wall = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(Seconds));
    double used = cpuSeconds() - cpu;
    double elapsed = std::chrono::duration<double>(Clock::now() - wall).count();
    std::printf(
        "CPU of the audio thread while nothing sounds (%s): %.3f%% of one core over %.0f s (target: under "
        "1%%)\n",
        path, 100 * used / elapsed, elapsed);
}

// How much of the audio thread's time rendering takes while tones sound without pause.
void measureRendering() {
    FmMixer mixer(FmSampleRate);
    std::vector<float> block(SimulatedBlock);
    constexpr std::size_t Seconds = 10;
    std::size_t blocks = Seconds * FmSampleRate / SimulatedBlock,
                toneEvery = FmSampleRate / 10 / SimulatedBlock;
    volatile float sink = 0;
    double cpu = cpuSeconds();
    for (std::size_t b = 0; b < blocks; ++b) {
        if (b % toneEvery == 0) mixer.request(6 + static_cast<int>(b / toneEvery % 7) * 4);
        mixer.render(block.data(), block.size());
        sink = sink + block[0];
    }
    double used = cpuSeconds() - cpu;
    std::printf("rendering while a scale plays: %.3f%% of one core (%.1f ms of CPU for %zu s of sound)\n",
                100 * used / Seconds, 1000 * used, Seconds);
}

}  // namespace

int main() {
    Probe probe;
    if (std::unique_ptr<FmDevice> device = FmDevice::open(observe, &probe)) {
        probe.sampleRate = device->sampleRate();
        std::printf("sound device: PortAudio's default output at %d Hz\n", device->sampleRate());
        measure([&](int n) { device->play(n); }, probe, 1000 * device->outputLatencySeconds(), "device");
        measureIdle("device");
    } else {
        std::printf("sound device: none here; a thread rendering %zu-frame blocks at %d Hz stands in\n",
                    SimulatedBlock, FmSampleRate);
        {
            PacedRenderer renderer(probe, true);
            measure([&](int n) { renderer.play(n); }, probe, -1, "simulated callback");
            measureIdle("simulated callback");
        }
        PacedRenderer waking(probe, false);
        measureIdle("the same thread waking without rendering");
    }
    measureRendering();
    return 0;
}
