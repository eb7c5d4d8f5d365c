#include "host/sound/portaudio/fm_device.h"

#include <portaudio.h>

#include "host/system/quiet_stderr.h"

#ifdef DAXO_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace daxo {

namespace {
#ifdef DAXO_HAVE_ALSA
// ALSA also reports underruns from the callback thread while the game runs.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// PortAudio stops the whole program on a failed assertion when ALSA offers it
// no device at all: no sound card and no PCM in the ALSA configuration (one
// that is missing or empty).  It lists exactly these two.
bool alsaOffersADevice() {
    int card = -1;
    if (snd_card_next(&card) == 0 && card >= 0) return true;
    snd_config_t* pcms = nullptr;
    if (snd_config_update() < 0 || !snd_config || snd_config_search(snd_config, "pcm", &pcms) < 0)
        return false;
    return snd_config_iterator_first(pcms) != snd_config_iterator_end(pcms);
}
#endif

constexpr int FallbackSampleRate = 48000;
}  // namespace

struct FmDevice::Callback {
    static int run(const void*, void* output, unsigned long frames, const PaStreamCallbackTimeInfo*,
                   PaStreamCallbackFlags, void* user) {
        auto* device = static_cast<FmDevice*>(user);
        auto* out = static_cast<float*>(output);
        device->mixer_.render(out, frames);
        if (device->observer_) device->observer_(out, frames, device->context_);
        return paContinue;
    }
};

FmDevice::FmDevice(int sampleRate, BlockObserver observer, void* context)
    : sampleRate_(sampleRate), mixer_(sampleRate), observer_(observer), context_(context) {}

std::unique_ptr<FmDevice> FmDevice::open(BlockObserver observer, void* context) {
    QuietStderr quiet;
#ifdef DAXO_HAVE_ALSA
    snd_lib_error_set_handler(ignoreAlsaError);
    if (!alsaOffersADevice()) return nullptr;
#endif
    if (Pa_Initialize() != paNoError) return nullptr;
    PaDeviceIndex device = Pa_GetDefaultOutputDevice();
    const PaDeviceInfo* info = device == paNoDevice ? nullptr : Pa_GetDeviceInfo(device);
    if (!info || info->maxOutputChannels < 1) {
        Pa_Terminate();
        return nullptr;
    }
    int rate = info->defaultSampleRate > 0 ? static_cast<int>(info->defaultSampleRate) : FallbackSampleRate;
    // From here on the destructor terminates the library.
    auto out = std::unique_ptr<FmDevice>(new FmDevice(rate, observer, context));
    PaStreamParameters params{};
    params.device = device;
    params.channelCount = 1;
    params.sampleFormat = paFloat32;
    params.suggestedLatency = info->defaultLowOutputLatency;
    PaStream* stream = nullptr;
    if (Pa_OpenStream(&stream, nullptr, &params, rate, paFramesPerBufferUnspecified, paClipOff, Callback::run,
                      out.get()) != paNoError)
        return nullptr;
    out->stream_ = stream;
    if (Pa_StartStream(stream) != paNoError) return nullptr;
    if (const PaStreamInfo* stream_info = Pa_GetStreamInfo(stream))
        out->outputLatency_ = stream_info->outputLatency;
    return out;
}

FmDevice::~FmDevice() {
    QuietStderr quiet;
    if (stream_) Pa_CloseStream(static_cast<PaStream*>(stream_));
    Pa_Terminate();
}

}  // namespace daxo
