/*
 * Hands reported mouse states to the reader in order; once the queue is empty, next keeps giving
 * current_, the last state handed out.
 */
#include "host/console/mouse_queue.h"

namespace daxo {

void MouseQueue::report(const MouseReport& state) {
    if (state.left != newest().left || state.right != newest().right) {
        // A full queue loses its oldest state, so the newest buttons still get in.
        if (queue_.size() == MaxStates) queue_.pop_front();
        queue_.push_back(state);
    } else if (queue_.empty()) {
        current_ = state;
    } else {
        queue_.back() = state;
    }
}

MouseReport MouseQueue::next() {
    if (!queue_.empty()) {
        current_ = queue_.front();
        queue_.pop_front();
    }
    return current_;
}

void MouseQueue::release() {
    queue_.clear();
    // The buttons are cleared here too, since next falls back on current_.
    current_.left = current_.right = false;
}

}  // namespace daxo
