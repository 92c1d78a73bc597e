#include <chrono>
#include <cstdint>
#include <ctime>

#include "platform/local_time.hpp"
#include "platform/terminal_device.hpp"

namespace brindle {

namespace {

// The local time of a second, counted on from the last look at the time zone.
[[gnu::hot]] const tm& localTimeOf(time_t second) {
    thread_local LocalTimeCounter counter;
    return counter.of(second);
}

}  // namespace

[[gnu::hot]] ClockReading hostClock() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const tm& local = localTimeOf(now.tv_sec);
    ClockReading reading;
    reading.year = local.tm_year + 1900;
    reading.month = local.tm_mon + 1;
    reading.day = local.tm_mday;
    const std::int64_t seconds = (local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec;
    reading.hundredths = seconds * 100 + now.tv_nsec / 10'000'000;
    // A leap second would run past midnight; the DOS clock has no such second.
    if (reading.hundredths >= HundredthsPerDay) reading.hundredths = HundredthsPerDay - 1;
    return reading;
}

[[gnu::hot]] std::chrono::steady_clock::time_point whenHostClockAdvances(int hundredths) {
    const auto steadyNow = std::chrono::steady_clock::now();
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    constexpr long NanosecondsPerHundredth = 10'000'000;
    const auto intoThisHundredth = std::chrono::nanoseconds(now.tv_nsec % NanosecondsPerHundredth);
    return steadyNow - intoThisHundredth +
           std::chrono::nanoseconds(std::int64_t{hundredths} * NanosecondsPerHundredth);
}

}  // namespace brindle
