// The idle logout: every wait for a key, of the key loops and of line input, ends the run when
// the time has passed without a key.
#include "shared/idle_logout.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/keys.hpp"
#include "shared/console.hpp"
#include "shared/key_polling.hpp"
#include "tests/support/scoped_environment.hpp"
#include "tests/support/scripted_device.hpp"

namespace brindle {
namespace {

using Audit = ScriptedDevice::AuditRecord;

// The scripted clock advances one second at each look at the keyboard.
class IdleLogoutTest : public ::testing::Test {
  protected:
    IdleLogoutTest() { device_.setPollAdvance(100); }

    // Seconds on the scripted clock since the test began.
    double secondsPassed() const { return device_.clock().hundredths / 100.0; }

    ScriptedDevice device_;
    Console console_{device_, {}};
};

TEST_F(IdleLogoutTest, AKeyWaitEndsTheRunWhenTheTimePassedWithoutAKey) {
    console_.armIdleLogout(30);
    device_.idlePolls(100);
    device_.pressKey("A");
    EXPECT_THROW(nextPressedKey(console_), IdleLogout);
    EXPECT_DOUBLE_EQ(secondsPassed(), 30);
    EXPECT_EQ(device_.auditLines(),
              (std::vector<Audit>{{AuditFacility::User, "event=idle-logout"}}));
}

TEST_F(IdleLogoutTest, EachKeyStartsTheCountAgain) {
    console_.armIdleLogout(10);
    for (int key = 0; key < 5; ++key) {
        device_.idlePolls(8);
        device_.pressKey("B");
    }
    for (int key = 0; key < 5; ++key) EXPECT_EQ(nextPressedKey(console_), "B");
    EXPECT_GT(secondsPassed(), 40);
    EXPECT_TRUE(device_.auditLines().empty());
}

// A click counts as a key for the idle logout, also where it stands for no key (the screen has
// no text there, or a line is being typed).
TEST_F(IdleLogoutTest, AClickStartsTheCountAgainWhereverItIsMade) {
    console_.armIdleLogout(10);
    for (int click = 0; click < 5; ++click) {
        device_.idlePolls(8);
        device_.pressKey(key::click(1, 1));
    }
    device_.pressKey("B");
    EXPECT_EQ(nextPressedKey(console_), "B");
    for (int click = 0; click < 5; ++click) {
        device_.idlePolls(8);
        device_.pressKey(key::click(2, 2));
    }
    device_.typeLine("line");
    EXPECT_EQ(console_.readLine(), "line");
    EXPECT_GT(secondsPassed(), 80);
    EXPECT_TRUE(device_.auditLines().empty());
}

TEST_F(IdleLogoutTest, APasswordPromptEndsSoTooWithTheLineHalfTyped) {
    console_.armIdleLogout(5);
    device_.typeText("sec");
    device_.idlePolls(100);
    device_.typeLine("ret");
    EXPECT_THROW(console_.readLine('\xFA'), IdleLogout);
}

TEST_F(IdleLogoutTest, TheWaitSleepsNoLongerThanTheTimeLeft) {
    console_.armIdleLogout(20);
    device_.idlePolls(3);
    device_.pressKey("C");
    EXPECT_EQ(nextPressedKey(console_), "C");
    ASSERT_EQ(device_.keyWaits().size(), 4u);
    EXPECT_EQ(device_.keyWaits()[0].hundredths, 2000);
    EXPECT_EQ(device_.keyWaits()[3].hundredths, 1700);
}

TEST_F(IdleLogoutTest, UnarmedItNeverEnds) {
    device_.idlePolls(10000);
    device_.pressKey("D");
    EXPECT_EQ(nextPressedKey(console_), "D");
    EXPECT_EQ(device_.keyWaits().back().hundredths, std::nullopt);
}

TEST_F(IdleLogoutTest, PausesOfTheProgramAndProgramsItRanAreNoIdleTime) {
    console_.armIdleLogout(10);
    device_.idlePolls(5);
    device_.pressKey("E");
    EXPECT_EQ(nextPressedKey(console_), "E");
    console_.waitSeconds(30);
    device_.idlePolls(5);
    device_.pressKey("F");
    EXPECT_EQ(nextPressedKey(console_), "F");
}

struct SettingCase {
    const char* value;
    std::optional<int> seconds;
};

class IdleLogoutSetting : public ::testing::TestWithParam<SettingCase> {};

TEST_P(IdleLogoutSetting, IsWholeSecondsAndZeroIsOff) {
    testing::ScopedEnvironment environment("BRINDLE_IDLE_LOGOUT", GetParam().value);
    EXPECT_EQ(idleLogoutSetting(), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(Values, IdleLogoutSetting,
                         ::testing::Values(SettingCase{"300", 300}, SettingCase{"0", std::nullopt},
                                           SettingCase{"", std::nullopt},
                                           SettingCase{"1.5", std::nullopt},
                                           SettingCase{"-5", std::nullopt},
                                           SettingCase{"60s", std::nullopt}));

}  // namespace
}  // namespace brindle
