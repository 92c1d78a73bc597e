#pragma once
// The terminal bell stands in for the PC speaker. It cannot play a tune, so it rings once for
// the tones that follow one another without a pause: a tone rings only when the speaker has
// finished the tones queued before it.
#include <algorithm>
#include <chrono>

#include "platform/device.hpp"

namespace brindle {

class BellQueue {
  public:
    using Clock = std::chrono::steady_clock;

    // Queues a tone of that many clock ticks at that moment; true when the bell is to ring.
    bool queue(Clock::time_point moment, int ticks) {
        if (ticks <= 0) return false;
        const bool quiet = moment >= freeAt_;
        freeAt_ = std::min(std::max(freeAt_, moment) + lengthOf(ticks),
                           moment + lengthOf(MostTicksQueued));
        return quiet;
    }

  private:
    // The PC's speaker held up the program while it sounded, and its keyboard kept 15 keys
    // ahead: a flood of unusable keys could queue no more than 15 alarms (of four ticks each).
    // Held to that, the tones of a flood never keep the bell silent for longer.
    static constexpr int MostTicksQueued = static_cast<int>(KeysKeptAhead) * 4;
    static Clock::duration lengthOf(int ticks) {
        return std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(ticks / TicksPerSecond));
    }

    Clock::time_point freeAt_{};
};

}  // namespace brindle
