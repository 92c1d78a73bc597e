// The clock's local time, counted on between looks at the time zone, against the C library's
// own answer for every second around the moments where zones change: summer time, offsets of
// a quarter and a half hour, midnight, and an old offset of odd seconds.
#include "platform/local_time.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "tests/support/scoped_environment.hpp"

namespace brindle {
namespace {

struct ZoneCase {
    const char* name;
    const char* zone;
    time_t from;  // UTC seconds; every second of the next three hours is compared
};

class LocalTimeCounting : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(LocalTimeCounting, GivesWhatTheCLibraryGivesForEverySecond) {
    const ZoneCase& c = GetParam();
    if (!std::filesystem::exists(std::string("/usr/share/zoneinfo/") + c.zone))
        GTEST_SKIP() << "no time zone data for " << c.zone;
    testing::ScopedEnvironment environment("TZ", c.zone);
    ::tzset();
    LocalTimeCounter counter;
    for (time_t second = c.from; second < c.from + 3 * 3600; ++second) {
        tm expected{};
        localtime_r(&second, &expected);
        const tm& counted = counter.of(second);
        ASSERT_EQ(counted.tm_year, expected.tm_year) << c.zone << " at " << second;
        ASSERT_EQ(counted.tm_mon, expected.tm_mon) << c.zone << " at " << second;
        ASSERT_EQ(counted.tm_mday, expected.tm_mday) << c.zone << " at " << second;
        ASSERT_EQ(counted.tm_hour, expected.tm_hour) << c.zone << " at " << second;
        ASSERT_EQ(counted.tm_min, expected.tm_min) << c.zone << " at " << second;
        ASSERT_EQ(counted.tm_sec, expected.tm_sec) << c.zone << " at " << second;
    }
    environment.unset("TZ");
    ::tzset();
}

INSTANTIATE_TEST_SUITE_P(
    Zones, LocalTimeCounting,
    ::testing::Values(
        // Summer time begins at 07:00 UTC on 2026-03-08 and ends at 06:00 UTC on 2026-11-01;
        // each case starts an hour before.
        ZoneCase{"NewYorkSpringForward", "America/New_York", 1772949600},
        ZoneCase{"NewYorkFallBack", "America/New_York", 1793509200},
        // +05:45: local midnight of 2026-06-01 falls at 18:15 UTC the day before.
        ZoneCase{"KathmanduMidnight", "Asia/Kathmandu", 1780246800},
        // Summer time of half an hour, from 02:00 local (15:30 UTC on 2026-10-03).
        ZoneCase{"LordHoweHalfHour", "Australia/Lord_Howe", 1791037800},
        // -00:44:30 until 1972, with local midnight at 00:44:30 UTC on 1971-01-01: no whole
        // quarter hours, so the C library is asked every second.
        ZoneCase{"MonroviaOldOffset", "Africa/Monrovia", 31536000}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brindle
