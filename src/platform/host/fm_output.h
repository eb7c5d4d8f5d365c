// FM tones on the real host's sound device.
#pragma once

#include <memory>

namespace daxo {

class FmOutput {
public:
    virtual ~FmOutput() = default;
    // Starts tone n and returns at once.
    virtual void play(int n) = 0;

    // The sound device, or a silent output when there is none.
    static std::unique_ptr<FmOutput> open();
};

}  // namespace daxo
