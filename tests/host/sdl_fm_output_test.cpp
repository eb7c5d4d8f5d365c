// The window's FM tones through SDL's audio, on SDL's own "disk" device,
// which writes the stream it is given to a file in real time.
#include "host/window/sdl_fm_output.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "host/sound/fm_synth.h"
#include "support/scratch_directory.h"

namespace daxo {
namespace {

// Reads the whole file as raw floats in this machine's byte order. The division drops a partial
// float at the end: 10 bytes give 2 samples. A file that cannot be opened gives an empty vector.
std::vector<float> samplesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> out(bytes.size() / sizeof(float));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
    return out;
}

TEST(SdlFmOutput, ATonePlaysTheSameNoteAsTheSoundModule) {
    ScratchDirectory scratch{"sdl-audio"};
    const std::string file = (scratch / "stream.raw").string();
    // Set before the output is opened, because SDL looks at these variables when it starts its
    // audio. The last argument, 1, replaces a value already in the environment.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "5", 1);
    {
        // The output lives only in this block, so it is destroyed before the variables are unset
        // and the file is read.
        std::unique_ptr<FmOutput> out = openSdlFmOutput();
        ASSERT_TRUE(out) << "SDL's disk audio device did not open";
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        out->play(15);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    const std::vector<float> stream = samplesOf(file);

    // Silence, then the note from its first sample, at the start of a block.
    const std::vector<float> note = synthesiseNote(15);
    // Index of the first sample that is not zero, or the size when all are zero.
    auto firstSound = [](const std::vector<float>& samples) {
        std::size_t i = 0;
        while (i < samples.size() && samples[i] == 0.0f) ++i;
        return i;
    };
    ASSERT_LT(firstSound(stream), stream.size()) << "nothing sounded in " << stream.size() << " samples";
    ASSERT_GE(firstSound(stream), firstSound(note));
    // The note may itself begin with zeros, so its own lead-in is taken off: sound at 2561 in the
    // stream and at 1 in the note puts the note's start at 2560, which is 10 blocks of 256.
    const std::size_t first = firstSound(stream) - firstSound(note);
    EXPECT_GT(first, 0u);
    EXPECT_EQ(first % 256, 0u);
    // The subtraction cannot wrap below zero, since first is at most firstSound(stream), which is
    // less than the size.
    const std::size_t compared = std::min({note.size(), stream.size() - first, std::size_t{4800}});
    ASSERT_GT(compared, 1000u);
    for (std::size_t i = 0; i < compared; ++i)
        ASSERT_NEAR(stream[first + i], note[i], 1e-6) << "sample " << i;
}

}  // namespace
}  // namespace daxo
