#pragma once
// The idle logout of the menu and the editor: a session that waited that long for a key, on
// any screen that waits for one or for a password, ends as a hang-up does.
#include <cstdint>
#include <optional>

#include "platform/device.hpp"

namespace brindle {

// Ends the run from the key wait that noticed the deadline. Deliberately no std::exception,
// so that the fatal error screens let it through to the program's end.
struct IdleLogout {};

// The exit status of a run ended so: that of a hang-up (128 + SIGHUP), which the launcher and
// brindlemoore pass on and end with, running no exit command.
inline constexpr int IdleLogoutStatus = 129;

// The seconds of BRINDLE_IDLE_LOGOUT (whole seconds); none when it is unset, 0 or not a
// whole number.
std::optional<int> idleLogoutSetting();

class IdleDeadline {
  public:
    // Starts counting from now; none: never.
    void arm(std::optional<int> seconds, const ClockReading& now);
    bool armed() const { return limit_.has_value(); }
    // A key or a click resets the idle deadline, and so does the end of a program that had
    // the terminal: no time in it counts.
    void restart(const ClockReading& now);
    bool passed(const ClockReading& now) const;
    // The sleep of a key wait, cut to the time left before the deadline.
    std::optional<int> sleepFor(std::optional<int> wanted, const ClockReading& now) const;

  private:
    std::optional<std::int64_t> limit_;  // hundredths
    std::int64_t last_ = 0;              // the last key, in hundredths since 1970
};

}  // namespace brindle
