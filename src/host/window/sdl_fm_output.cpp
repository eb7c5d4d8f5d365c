#include "host/window/sdl_fm_output.h"

#include <SDL.h>

#include "host/sound/fm_mixer.h"
#include "host/system/quiet_stderr.h"

namespace daxo {

namespace {

// The mixer renders on SDL's audio thread and meets the game's thread only in
// the mixer's request queue.
class SdlFmOutput : public FmOutput {
public:
    explicit SdlFmOutput(int sampleRate) : mixer_(sampleRate) {}
    ~SdlFmOutput() override {
        if (device_) SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    void play(int n) override { mixer_.request(n); }

    static void callback(void* user, Uint8* stream, int bytes) {
        auto* self = static_cast<SdlFmOutput*>(user);
        self->mixer_.render(reinterpret_cast<float*>(stream),
                            static_cast<std::size_t>(bytes) / sizeof(float));
    }

    FmMixer mixer_;
    SDL_AudioDeviceID device_ = 0;
};

constexpr int SampleRate = 48000;
// About 5 ms a block: a tone starts within a few milliseconds of its request.
constexpr int BlockFrames = 256;

}  // namespace

std::unique_ptr<FmOutput> openSdlFmOutput() {
    QuietStderr quiet;  // ALSA's lines while SDL looks for a device
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    auto out = std::make_unique<SdlFmOutput>(SampleRate);
    SDL_AudioSpec want{}, have{};
    want.freq = SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = BlockFrames;
    want.callback = SdlFmOutput::callback;
    want.userdata = out.get();
    out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (out->device_ == 0) return nullptr;
    SDL_PauseAudioDevice(out->device_, 0);
    return out;
}

}  // namespace daxo
