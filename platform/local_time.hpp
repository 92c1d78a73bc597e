#pragma once
// The local time of successive seconds, as localtime_r gives it, for the clock on the screen.
#include <ctime>

namespace brindle {

// Every offset from UTC in use today is a whole number of quarter hours, and every change of it
// (summer time, a new offset) falls on a local whole or half hour: within one quarter hour of
// UTC the offset and the local date stay the same. So the C library is asked once a quarter
// hour, and the seconds in between are counted on from its answer; a zone whose offset is no
// whole number of quarter hours (local mean times before 1972) is asked every second.
class LocalTimeCounter {
  public:
    const tm& of(time_t second);

  private:
    time_t asked_ = -1;  // the second that localtime_r was asked for
    tm answer_{};
    time_t known_ = -1;
    tm local_{};
};

}  // namespace brindle
