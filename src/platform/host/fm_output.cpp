/*
 * Supplies an output that accepts each tone and plays nothing.
 */
#include "platform/host/fm_output.h"

namespace daxo {

namespace {
class SilentOutput : public FmOutput {
public:
    void play(int) override {}
};
}  // namespace

std::unique_ptr<FmOutput> FmOutput::open() { return std::make_unique<SilentOutput>(); }

}  // namespace daxo
