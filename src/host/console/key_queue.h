// The key bytes a host has taken in and the game has not read yet, oldest
// first, as readKeyByte gives them.
#pragma once

#include <cstddef>
#include <deque>
#include <limits>
#include <string_view>

namespace daxo {

class KeyQueue {
public:
    KeyQueue() = default;
    // At most maxBytes wait; a key that would pass them is dropped whole.
    explicit KeyQueue(std::size_t maxBytes) : maxBytes_(maxBytes) {}

    // One key's bytes, all of them or (past the limit) none; false when dropped.
    bool push(std::string_view bytes) {
        if (bytes_.size() + bytes.size() > maxBytes_) return false;
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
        return true;
    }
    // The oldest byte (0 to 255), or -1 when none waits.
    int pop() {
        if (bytes_.empty()) return -1;
        const auto b = static_cast<unsigned char>(bytes_.front());
        bytes_.pop_front();
        return b;
    }
    bool empty() const { return bytes_.empty(); }
    std::size_t size() const { return bytes_.size(); }
    void clear() { bytes_.clear(); }

private:
    std::size_t maxBytes_ = std::numeric_limits<std::size_t>::max();
    std::deque<char> bytes_;
};

}  // namespace daxo
