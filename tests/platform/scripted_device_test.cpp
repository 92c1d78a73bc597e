/*
 * Plays a script against the device and reads back what it recorded: screens, tones and processes.
 * Queue and clock are tied together, since a poll both takes one queued answer and moves the time
 * on. A script that has run out, or a call that would hold forever, ends in a thrown ScriptStop,
 * which gets a test out of code that would not return. Each test makes its own device, so none
 * depends on another.
 */
#include "tests/support/scripted_device.hpp"

#include <gtest/gtest.h>

#include "platform/keys.hpp"

namespace brindle {
namespace {

// Turns the thrown stop into a value to compare. If the action returns normally, ADD_FAILURE has
// already failed the test and the reason returned only satisfies the return type.
ScriptStop::Reason stopReason(const std::function<void()>& action) {
    try {
        action();
    } catch (const ScriptStop& stop) {
        return stop.reason;
    }
    ADD_FAILURE() << "no ScriptStop";
    return ScriptStop::Reason::KeysExhausted;
}

TEST(ScriptedDevice, AnswersKeysInOrderWithIdlePollsBetween) {
    ScriptedDevice device;
    device.pressKey("a");
    device.idlePolls(2);
    device.pressKey(key::Up);
    device.typeLine("xy");
    // An idle poll answers with an empty string, and typeLine gives one key per character and then
    // Enter, hence seven answers.
    const std::vector<std::string> expected{"a", "", "", key::Up, "x", "y", "\r"};
    std::vector<std::string> polled;
    for (std::size_t i = 0; i < expected.size(); ++i) polled.push_back(device.pollKey());
    EXPECT_EQ(polled, expected);
}

TEST(ScriptedDevice, StopsWhenTheKeysRunOut) {
    ScriptedDevice device;
    device.pressKey("a");
    device.idlePolls(1);  // idle polls after the last key are answered too
    EXPECT_EQ(device.pollKey(), "a");
    EXPECT_EQ(device.pollKey(), "");
    EXPECT_EQ(stopReason([&] { device.pollKey(); }), ScriptStop::Reason::KeysExhausted);
    // Running out is a lasting state: asking again stops again.
    EXPECT_EQ(stopReason([&] { device.pollKey(); }), ScriptStop::Reason::KeysExhausted);
}

TEST(ScriptedDevice, ScriptStopIsNotAStandardException) {
    ScriptedDevice device;
    bool caughtAsStandard = false;
    try {
        // The inner handler acts as a program's own error handling, which would swallow the stop
        // if ScriptStop were a std::exception.
        try {
            device.pollKey();
        } catch (const std::exception&) {
            caughtAsStandard = true;
        }
    } catch (const ScriptStop&) {
    }
    EXPECT_FALSE(caughtAsStandard);
}

TEST(ScriptedDevice, ClockAdvancesAtEachPollAndPause) {
    ScriptedDevice device;
    device.setClock({1992, 12, 23, 1000});
    device.idlePolls(2);
    // Uses one of the two idle polls at the default advance of 5 hundredths, 1000 to 1005; the
    // other moves by the 100 set next.
    device.pollKey();
    EXPECT_EQ(device.now().hundredths, 1005);
    device.setPollAdvance(100);
    device.pollKey();
    EXPECT_EQ(device.now().hundredths, 1105);
    device.pause(50);
    EXPECT_EQ(device.now().hundredths, 1155);
    EXPECT_EQ(device.now().hundredths, 1155);  // reading the clock does not move it
}

struct MidnightCase {
    ClockReading before;
    ClockReading after;  // 30 hundredths later
};

class ScriptedDeviceMidnight : public ::testing::TestWithParam<MidnightCase> {};

TEST_P(ScriptedDeviceMidnight, RollsToTheNextDay) {
    ScriptedDevice device;
    device.setClock(GetParam().before);
    device.pause(30);
    const ClockReading after = device.now();
    const ClockReading& expected = GetParam().after;
    EXPECT_EQ(after.year, expected.year);
    EXPECT_EQ(after.month, expected.month);
    EXPECT_EQ(after.day, expected.day);
    EXPECT_EQ(after.hundredths, expected.hundredths);
}

// Ten hundredths before midnight plus 30 leaves 20 in the new day. The February cases cover the
// leap year rule: 1992 and 2000 have a 29th, 1993 and 1900 do not. The last case stays within its
// day.
INSTANTIATE_TEST_SUITE_P(
    Dates, ScriptedDeviceMidnight,
    ::testing::Values(MidnightCase{{1992, 12, 23, HundredthsPerDay - 10}, {1992, 12, 24, 20}},
                      MidnightCase{{1992, 12, 31, HundredthsPerDay - 10}, {1993, 1, 1, 20}},
                      MidnightCase{{1992, 2, 28, HundredthsPerDay - 10}, {1992, 2, 29, 20}},
                      MidnightCase{{1993, 2, 28, HundredthsPerDay - 10}, {1993, 3, 1, 20}},
                      MidnightCase{{1900, 2, 28, HundredthsPerDay - 10}, {1900, 3, 1, 20}},
                      MidnightCase{{2000, 2, 28, HundredthsPerDay - 10}, {2000, 2, 29, 20}},
                      MidnightCase{{1992, 4, 30, HundredthsPerDay - 10}, {1992, 5, 1, 20}},
                      MidnightCase{{1992, 4, 29, 100}, {1992, 4, 29, 130}}));

TEST(ScriptedDevice, PresentKeepsACopyOfTheScreen) {
    ScriptedDevice device;
    ScreenModel screen;
    screen.at(2, 3) = Cell{'Q', 0x1E, true};
    device.present(screen);
    screen.at(2, 3).character = 'R';  // later changes are not shown until the next present
    EXPECT_EQ(device.presents(), 1);
    EXPECT_EQ(device.screen().at(2, 3).character, 'Q');
    const std::vector<std::string> lines = device.screenLines();
    ASSERT_EQ(lines.size(), 25u);
    // Rows and columns count from 1 but the lines from 0, so row 2 is lines[1]; 2 blanks, the Q
    // and 77 blanks fill 80 columns.
    EXPECT_EQ(lines[1], "  Q" + std::string(77, ' '));
}

TEST(ScriptedDevice, RecordsTonesAndBeeps) {
    ScriptedDevice device;
    device.tone(600, 1);
    device.beep();
    device.tone(500, 2);
    device.beep();
    EXPECT_EQ(device.tones(), (std::vector<ToneRecord>{{600, 1}, {500, 2}}));
    EXPECT_EQ(device.beeps(), 2);
}

TEST(ScriptedDevice, RecordsProcessesAndAsksTheHandler) {
    ScriptedDevice device;
    // Without a handler a process answers 0, yet the call is recorded all the same.
    EXPECT_EQ(device.runProcess("first", {"/C", "x"}), 0);
    device.onProcess([](const ScriptedDevice::ProcessCall& call) {
        return static_cast<int>(call.arguments.size());
    });
    EXPECT_EQ(device.runProcess("second", {"a", "b", "c"}), 3);
    ASSERT_EQ(device.processes().size(), 2u);
    EXPECT_EQ(device.processes()[0].program, "first");
    EXPECT_EQ(device.processes()[0].arguments, (std::vector<std::string>{"/C", "x"}));
    EXPECT_EQ(device.processes()[1].program, "second");
}

TEST(ScriptedDevice, HoldForeverLocksOut) {
    ScriptedDevice device;
    device.pressKey("a");  // keys waiting make no difference
    EXPECT_FALSE(device.lockedOut());
    // The hold throws instead of blocking, and the lockedOut flag stays set after the throw.
    EXPECT_EQ(stopReason([&] { device.holdForever(); }), ScriptStop::Reason::LockedOut);
    EXPECT_TRUE(device.lockedOut());
}

}  // namespace
}  // namespace brindle
