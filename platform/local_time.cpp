#include "platform/local_time.hpp"

namespace brindle {

namespace {

constexpr time_t QuarterHour = 15 * 60;
constexpr long SecondsPerHour = 3600;
constexpr long SecondsPerMinute = 60;

}  // namespace

[[gnu::hot]] const tm& LocalTimeCounter::of(time_t second) {
    if (second == known_) return local_;
    const bool sameQuarter = asked_ >= 0 && second >= asked_ &&
                             second / QuarterHour == asked_ / QuarterHour &&
                             answer_.tm_gmtoff % QuarterHour == 0;
    if (sameQuarter) {
        const long intoDay = answer_.tm_hour * SecondsPerHour + answer_.tm_min * SecondsPerMinute +
                             answer_.tm_sec + static_cast<long>(second - asked_);
        local_ = answer_;
        local_.tm_hour = static_cast<int>(intoDay / SecondsPerHour);
        local_.tm_min = static_cast<int>(intoDay / SecondsPerMinute % SecondsPerMinute);
        local_.tm_sec = static_cast<int>(intoDay % SecondsPerMinute);
    } else {
        localtime_r(&second, &answer_);
        asked_ = second;
        local_ = answer_;
    }
    known_ = second;
    return local_;
}

}  // namespace brindle
