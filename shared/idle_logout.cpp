/*
 * Turns a setting in seconds into a deadline in hundredths, measured from the last activity. arm
 * sets the limit and starts the count, restart moves the starting point, and passed and sleepFor
 * measure against it. Without a limit, passed stays false and sleepFor returns the wanted wait
 * unchanged.
 */
#include "shared/idle_logout.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <limits>
#include <string>

#include "platform/process.hpp"

namespace brindle {

namespace {

constexpr const char* Setting = "BRINDLE_IDLE_LOGOUT";

// The clock as a count that goes on across midnight.
std::int64_t hundredthsSince1970(const ClockReading& now) {
    using namespace std::chrono;
    const sys_days day{year{now.year} / month{static_cast<unsigned>(now.month)} /
                       std::chrono::day{static_cast<unsigned>(now.day)}};
    // Counting whole days keeps differences right overnight: 23:59:59 to 00:00:01 gives 200.
    return static_cast<std::int64_t>(day.time_since_epoch().count()) * HundredthsPerDay +
           now.hundredths;
}

}  // namespace

std::optional<int> idleLogoutSetting() {
    const std::string text = environmentValue(Setting);
    int seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The whole text must be a positive int: "600" is taken, while "600s", "0" or an overflowing
    // number gives none.
    if (error != std::errc() || end != text.data() + text.size() || seconds <= 0)
        return std::nullopt;
    return seconds;
}

void IdleDeadline::arm(std::optional<int> seconds, const ClockReading& now) {
    limit_.reset();
    if (seconds && *seconds > 0) limit_ = static_cast<std::int64_t>(*seconds) * 100;
    restart(now);
}

void IdleDeadline::restart(const ClockReading& now) {
    last_ = hundredthsSince1970(now);
}

bool IdleDeadline::passed(const ClockReading& now) const {
    return limit_ && hundredthsSince1970(now) - last_ >= *limit_;
}

std::optional<int> IdleDeadline::sleepFor(std::optional<int> wanted,
                                          const ClockReading& now) const {
    if (!limit_) return wanted;
    // At least 1, even once the deadline is reached. With a limit of 6000 and 5900 gone, 100 are
    // left: a wanted 50 stays, 300 or none becomes 100.
    const std::int64_t left = std::max<std::int64_t>(1, last_ + *limit_ - hundredthsSince1970(now));
    if (wanted && *wanted <= left) return wanted;
    return static_cast<int>(std::min<std::int64_t>(left, std::numeric_limits<int>::max()));
}

}  // namespace brindle
