// The mouse states a host has seen and the game has not read yet: every
// change of the buttons is kept in order, so that a press and its release
// that both come between two reads are both seen; a move alone only updates
// the position of the newest state.
#pragma once

#include <deque>

#include "platform/host.h"

namespace daxo {

class MouseQueue {
public:
    // The mouse as it is now.
    void report(const MouseReport& state);
    // The oldest state the game has not seen yet, else the present one.
    MouseReport next();
    const MouseReport& present() const { return current_; }
    bool pending() const { return !queue_.empty(); }
    // The state last reported: the one a change is made to.
    const MouseReport& newest() const { return queue_.empty() ? current_ : queue_.back(); }
    // Nothing held, nothing queued; the position stays.
    void release();

private:
    static constexpr std::size_t MaxStates = 32;
    MouseReport current_;
    std::deque<MouseReport> queue_;
};

}  // namespace daxo
