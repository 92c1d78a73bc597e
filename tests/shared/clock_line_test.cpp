/*
 * Checks the clock line that is drawn over the top row of a framed screen: its date, its
 * twelve-hour time, its colour and where it leaves the cursor. The fixture draws the frame's top
 * edge once, and each draw then sets the scripted clock and prints over that edge. Because nothing
 * redraws the frame between draws, the tests can also see which columns a draw leaves untouched.
 */
#include "shared/clock_line.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.hpp"
#include "tests/support/scripted_device.hpp"

namespace brindle {
namespace {

// Time of day in hundredths of a second: at(9, 5, 0) is 32,700 seconds, so 3,270,000.
constexpr std::int64_t at(int hours, int minutes, int seconds) {
    return ((hours * 60 + minutes) * 60 + seconds) * 100;
}

class ClockLineTest : public ::testing::Test {
  protected:
    ClockLineTest() {
        console.setScrollArea(1, 25);
        console.moveCursor(1, 1);
        console.printLine(std::string(1, box::TopLeft) + Console::repeatChar(78, box::Horizontal) +
                          box::TopRight);
    }
    void drawAt(std::int64_t hundredths) {
        device.setClock({1992, 12, 23, hundredths});
        DrawClockLine(console);
    }
    // Columns first to last of row 1, as the screen shows them.
    std::string columns(int first, int last) const {
        std::string bytes;
        for (int c = first; c <= last; ++c)
            bytes += static_cast<char>(console.screen().at(1, c).character);
        return cp437Text(bytes);
    }

    // The device must be declared before the console, which is constructed from it.
    ScriptedDevice device;
    Console console{device, {}};
};

struct TimeCase {
    std::int64_t hundredths;
    std::string shown;  // from column 60 on
};

class ClockLineTime : public ClockLineTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(ClockLineTime, ShowsTheTwelveHourTimeFromColumnSixty) {
    drawAt(GetParam().hundredths);
    const std::string& shown = GetParam().shown;
    // " 9:05:00AM " has 11 characters and ends at column 70, so 71 to 79 must still show the
    // frame; a two-digit hour ends at 71.
    const int last = 59 + static_cast<int>(shown.size());
    EXPECT_EQ(columns(60, last), shown);
    EXPECT_EQ(columns(last + 1, 79), cp437Text(std::string(79 - last, box::Horizontal)));
}

// The last case lies half a second after 11:59:59PM: it rounds up to the next second and wraps
// round to midnight.
INSTANTIATE_TEST_SUITE_P(Times, ClockLineTime,
                         ::testing::Values(TimeCase{at(0, 30, 15), " 12:30:15AM "},
                                           TimeCase{at(9, 5, 0), " 9:05:00AM "},
                                           TimeCase{at(1, 0, 0), " 1:00:00AM "},
                                           TimeCase{at(10, 0, 0), " 10:00:00AM "},
                                           TimeCase{at(11, 59, 59), " 11:59:59AM "},
                                           TimeCase{at(12, 0, 0), " 12:00:00PM "},
                                           TimeCase{at(13, 7, 59), " 1:07:59PM "},
                                           TimeCase{at(21, 45, 1), " 9:45:01PM "},
                                           TimeCase{at(22, 0, 0), " 10:00:00PM "},
                                           TimeCase{at(23, 59, 59), " 11:59:59PM "},
                                           TimeCase{at(23, 59, 59) + 50, " 12:00:00AM "}));

TEST_F(ClockLineTest, ShowsTheDateFromColumnTenToTwentyOne) {
    drawAt(at(9, 5, 0));
    EXPECT_EQ(columns(9, 22), cp437Text("\xCD 12-23-1992 \xCD"));
}

TEST_F(ClockLineTest, LeavesTheCursorAtRowTwoColumnOne) {
    drawAt(at(13, 7, 59));
    EXPECT_EQ(console.cursorRow(), 2);
    EXPECT_EQ(console.cursorColumn(), 1);
}

TEST_F(ClockLineTest, PrintsInTheCurrentColour) {
    console.setColour(14, 1);
    drawAt(at(9, 5, 0));
    EXPECT_EQ(console.screen().at(1, 60).attribute, makeAttribute(14, 1));
    EXPECT_EQ(console.screen().at(1, 15).attribute, makeAttribute(14, 1));
    EXPECT_EQ(console.screen().at(1, 22).attribute, makeAttribute(7, 0));  // the frame's
}

// Only the time's own characters are printed. Going from 12:59:59 to 1:00:00 the text ends at
// column 70 again, so column 71 keeps the blank of the longer text instead of getting its frame
// character back.
TEST_F(ClockLineTest, WideningCoversColumnSeventyOneAndNarrowingKeepsIt) {
    drawAt(at(9, 59, 59));
    EXPECT_EQ(columns(60, 71), cp437Text(" 9:59:59AM \xCD"));
    drawAt(at(10, 0, 0));
    EXPECT_EQ(columns(60, 71), " 10:00:00AM ");
    drawAt(at(12, 59, 59));
    drawAt(at(13, 0, 0));
    EXPECT_EQ(columns(60, 72), cp437Text(" 1:00:00PM  \xCD"));
}

}  // namespace
}  // namespace brindle
