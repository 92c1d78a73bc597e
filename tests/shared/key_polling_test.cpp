// The key wait of the full-screen programs sleeps: with no clock line shown it sleeps until
// a key comes, with one shown it wakes exactly when the clock line's text changes.
#include "shared/key_polling.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/keys.hpp"
#include "shared/configuration.hpp"
#include "tests/support/scripted_device.hpp"

namespace brindle {
namespace {

constexpr std::int64_t at(int hours, int minutes, int seconds, int hundredths = 0) {
    return ((hours * 60 + minutes) * 60 + seconds) * 100 + hundredths;
}

// The shown time turns at half past each second, as the clock line rounds; the new day at
// midnight.
TEST(TimeTextChange, TheWaitEndsWhenTheShownTimeOrDateTurns) {
    const struct {
        std::int64_t now;
        int until;
    } cases[] = {
        {0, 50},
        {at(0, 0, 0, 49), 1},
        {at(0, 0, 0, 50), 100},
        {at(10, 59, 59, 49), 1},
        {at(10, 59, 59, 51), 99},
        {at(23, 59, 59, 50), 50},  // "24:00:00" until the date turns
        {HundredthsPerDay - 1, 1},
    };
    for (const auto& c : cases) {
        ScriptedDevice device;
        Console console(device, {});
        device.setClock({1992, 12, 23, c.now});
        EXPECT_EQ(console.hundredthsUntilTimeTextChanges(), c.until) << c.now;
        const std::string before = console.timeText() + console.dateText();
        device.setClock({1992, 12, 23, c.now + c.until - 1});
        EXPECT_EQ(console.timeText() + console.dateText(), before) << c.now;
    }
}

class MenuKeyWait : public ::testing::TestWithParam<bool> {};

TEST_P(MenuKeyWait, SleepsUntilAKeyOrUntilTheClockLineChanges) {
    const bool clockShown = GetParam();
    ScriptedDevice device;
    Console console(device, {});
    device.setClock({1992, 12, 23, at(9, 30, 0, 17)});
    device.idlePolls(40);
    device.pressKey("b");
    ConfigurationValues values;
    values.Background = 1;
    values.Foreground1 = 15;
    values.ShowDateTime = clockShown ? "Y" : "N";
    ASSERT_EQ(values.clockShown(), clockShown);

    EXPECT_EQ(nextMenuKey(console, values), "B");
    ASSERT_EQ(device.keyWaits().size(), 41u);
    for (const ScriptedDevice::KeyWait& wait : device.keyWaits()) {
        SCOPED_TRACE(wait.at);
        if (!clockShown) {
            EXPECT_EQ(wait.hundredths, std::nullopt);
            continue;
        }
        // Until the shown second turns, never past it.
        ASSERT_TRUE(wait.hundredths.has_value());
        EXPECT_EQ((wait.at + *wait.hundredths + 50) / 100, (wait.at + 50) / 100 + 1);
        EXPECT_EQ((wait.at + *wait.hundredths - 1 + 50) / 100, (wait.at + 50) / 100);
    }
}

INSTANTIATE_TEST_SUITE_P(Clock, MenuKeyWait, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Shown" : "NotShown"; });

}  // namespace
}  // namespace brindle
