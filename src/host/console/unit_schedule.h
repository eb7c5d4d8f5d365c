// The game's unit waits as owed time, kept the same way by every host.
//
// A run of unit waits is one sleep, to the end of the last, taken when the game
// next does anything else.  A unit that follows the end of the previous one
// closely is counted from that end, so that the little the game does between
// units (the calibration's clock readings, a tone) and a late wake-up on a busy
// machine do not lengthen every unit: what the calibration counts is what the
// pauses last.  Each host sleeps its own way; this keeps the account.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace daxo {

class UnitSchedule {
public:
    using Clock = std::chrono::steady_clock;
    // The unit that every pause of the game is counted in.
    static constexpr std::chrono::microseconds UnitLength{1000};
    // A unit wait this soon after the end of the last one continues its schedule.
    static constexpr std::chrono::microseconds ScheduleGap = 100 * UnitLength;

    // `count` more units are owed.
    void owe(Clock::time_point now, std::int64_t count) {
        if (!owing_) {
            if (end_ + ScheduleGap < now) end_ = now;
            owing_ = true;
        }
        end_ += UnitLength * count;
    }

    // What is owed is being paid: the time to sleep until, or nothing when nothing is owed.
    std::optional<Clock::time_point> settle() {
        if (!owing_) return std::nullopt;
        owing_ = false;
        return end_;
    }

private:
    bool owing_ = false;
    Clock::time_point end_{};  // of the last unit owed or paid
};

}  // namespace daxo
