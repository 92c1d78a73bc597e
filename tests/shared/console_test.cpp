/*
 * Drives a Console over a scripted device and checks what it prints, scrolls, plays, reads and
 * waits for, with screen rows and columns counted from 1. Two views of the screen matter:
 * console.screen() is the console's own buffer, which changes as soon as something is printed,
 * while device.rowText() is what has been painted, so tests of painting first make a call that
 * presents the screen. Keys and the clock are scripted before the call that uses them. When the
 * scripted keys run out the device throws ScriptStop, which also gets a test out of a call that
 * would not return.
 */
#include "shared/console.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/cp437.hpp"
#include "platform/dos_error.hpp"
#include "platform/keys.hpp"
#include "tests/support/scripted_device.hpp"

namespace brindle {
namespace {

class ConsoleTest : public ::testing::Test {
  protected:
    // Reads the console's buffer, so a test sees printed text without having to present the
    // screen.
    std::string row(int r) const { return console.screen().rowText(r); }
    const Cell& cell(int r, int c) const { return console.screen().at(r, c); }
    std::pair<int, int> cursor() const { return {console.cursorRow(), console.cursorColumn()}; }
    // Writes a distinct label at the start of every row, for checking scrolls.
    void labelRows() {
        for (int r = 1; r <= 25; ++r) {
            console.moveCursor(r == 25 ? 25 : r, 1);
            // printText leaves out the line end. With one, the label on row 24 would scroll the
            // default area and move the labels already written.
            console.printText("row" + std::to_string(r));
        }
    }

    // Must stay above console: members are built in the order they are declared, and the console
    // is constructed with this device.
    ScriptedDevice device;
    // The empty list stands for the command line arguments, which only commandTail() is tested
    // with.
    Console console{device, {}};
};

// Fills text up to a whole row, because rowText returns all 80 columns. Longer text would be cut
// at 80.
std::string padded(std::string text) {
    text.resize(80, ' ');
    return text;
}

// 78 characters from column 2 fill columns 2 to 79. Column 80 stays blank, so the line end moves
// down exactly one row.
TEST_F(ConsoleTest, LineOfSeventyEightFromColumnTwoEndsAtNextRow) {
    console.setScrollArea(1, 25);
    console.moveCursor(1, 2);
    console.printLine(Console::repeatChar(78, box::Horizontal));
    EXPECT_EQ(cursor(), std::make_pair(2, 1));
    EXPECT_EQ(row(1), " " + cp437Text(std::string(78, box::Horizontal)) + " ");
}

// Ten characters from column 71 fill the row up to column 80. The cursor then stands at 81 on the
// same row, and the wrap waits until another character is printed.
TEST_F(ConsoleTest, TextEndingInColumnEightyLeavesCursorInColumnEightyOne) {
    console.moveCursor(3, 71);
    console.printText("0123456789");
    EXPECT_EQ(cursor(), std::make_pair(3, 81));
    console.printText("X");  // the next character goes to the next row
    EXPECT_EQ(cursor(), std::make_pair(4, 2));
    EXPECT_EQ(row(4), padded("X"));
}

// The character in column 80 leaves the wrap pending, and the line end turns that into a single
// move down. Row 25 belongs to the area, so there is room and row 1 keeps its label. The cell
// holds the code page value itself, not converted text.
TEST_F(ConsoleTest, LineAtBottomRightOfFullScreenAreaDoesNotScroll) {
    console.setScrollArea(1, 25);
    labelRows();
    console.moveCursor(24, 80);
    console.printLine(std::string(1, box::BottomRight));
    EXPECT_EQ(cursor(), std::make_pair(25, 1));
    EXPECT_EQ(row(1), padded("row1"));
    EXPECT_EQ(cell(24, 80).character, 0xBC);
}

// Without a call of setScrollArea the area is rows 1 to 24, so a line end on row 24 has to scroll.
// The "x" was printed in column 80 of row 24 and moves up to row 23 together with the label
// "row24".
TEST_F(ConsoleTest, LineAtBottomRightOfDefaultAreaScrollsRowsOneToTwentyFour) {
    labelRows();
    console.setColour(7, 1);
    console.moveCursor(24, 80);
    console.printLine("x");
    EXPECT_EQ(cursor(), std::make_pair(24, 1));
    EXPECT_EQ(row(1), padded("row2"));
    EXPECT_EQ(row(23), padded("row24").substr(0, 79) + "x");
    EXPECT_EQ(row(24), padded(""));
    EXPECT_EQ(cell(24, 1).attribute, makeAttribute(7, 1));  // the new row takes the colour
    EXPECT_EQ(row(25), padded("row25"));                    // outside the area
}

// The cleared cells take the colour set last, and the cursor goes to the top of the area. Row 25
// lies below the default area and keeps its text.
TEST_F(ConsoleTest, ClearScreenClearsOnlyTheScrollArea) {
    labelRows();
    console.setColour(14, 4);
    console.clearScreen();
    EXPECT_EQ(cursor(), std::make_pair(1, 1));
    for (int r = 1; r <= 24; ++r) EXPECT_EQ(row(r), padded("")) << r;
    EXPECT_EQ(cell(12, 40).attribute, makeAttribute(14, 4));
    EXPECT_EQ(row(25), padded("row25"));
}

TEST_F(ConsoleTest, ClearScreenOfFullAreaClearsRowTwentyFive) {
    labelRows();
    console.setScrollArea(1, 25);
    console.clearScreen();
    EXPECT_EQ(row(25), padded(""));
}

// The cursor moves to the top even though row 10 lies inside the new area.
TEST_F(ConsoleTest, SetScrollAreaPutsCursorAtItsTop) {
    console.moveCursor(10, 10);
    console.setScrollArea(3, 20);
    EXPECT_EQ(cursor(), std::make_pair(3, 1));
}

TEST_F(ConsoleTest, ScrollingMovesOnlyTheRowsOfTheArea) {
    console.setScrollArea(1, 25);
    labelRows();
    // The area is narrowed after the labels are written, because moveCursor refuses rows outside
    // the area other than row 25.
    console.setScrollArea(5, 10);
    console.moveCursor(10, 1);
    // "bottom" covers all of "row10", and the scroll after it lifts it to row 9. Rows 4 and 11,
    // just outside the area, show that nothing else moved.
    console.printLine("bottom");
    EXPECT_EQ(row(4), padded("row4"));
    EXPECT_EQ(row(5), padded("row6"));
    EXPECT_EQ(row(9), padded("bottom"));
    EXPECT_EQ(row(10), padded(""));
    EXPECT_EQ(row(11), padded("row11"));
}

// Row 25 is outside the default area, so its line end only returns to column 1. It neither scrolls
// the area nor moves into it.
TEST_F(ConsoleTest, LineEndOnRowTwentyFiveBelowTheAreaStaysThere) {
    labelRows();
    console.moveCursor(25, 1);
    console.printLine("status");
    EXPECT_EQ(cursor(), std::make_pair(25, 1));
    EXPECT_EQ(row(1), padded("row1"));
}

TEST_F(ConsoleTest, PrintedCellsTakeTheCurrentColour) {
    console.setColour(31, 4);
    console.printText("W");
    // Foreground 31 is 16 + 15: the 16 becomes the blink bit 0x80 and the 15 stays as 0x0F.
    // Background 4 gives 0x40, together 0xCF.
    EXPECT_EQ(cell(1, 1).attribute, 0xCF);  // blink, red background, bright white
    EXPECT_TRUE(cell(1, 1).written);
    EXPECT_FALSE(cell(1, 2).written);
}

// The colours are doubles because setColour takes fractions and does the rounding itself.
struct ColourCase {
    double foreground;
    double background;
    std::uint8_t attribute;
};

class ColourRounding : public ConsoleTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourRounding, RoundsHalvesToEven) {
    console.setColour(GetParam().foreground, GetParam().background);
    console.printText("c");
    EXPECT_EQ(cell(1, 1).attribute, GetParam().attribute);
}

// 2.5 goes down to 2 but 3.5 up to 4, as a half goes to the even neighbour. 14.4 and 1.6 become 14
// and 2, giving 0x2E. -0.5 rounds to zero and is therefore accepted, although it is negative.
INSTANTIATE_TEST_SUITE_P(Console, ColourRounding,
                         ::testing::Values(ColourCase{2.5, 0, 0x02}, ColourCase{3.5, 0, 0x04},
                                           ColourCase{14.4, 1.6, 0x2E},
                                           ColourCase{31.49, 14.5, 0xEF},
                                           ColourCase{-0.5, 0.5, 0x00}));

// The call gets the fixture's console, so a case can prepare it before the step that must fail.
struct RangeCase {
    const char* what;
    std::function<void(Console&)> call;
};

class RangeErrors : public ConsoleTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(RangeErrors, AreIllegalFunctionCalls) {
    try {
        GetParam().call(console);
        // Reached only when the call returned normally. An exception of another type passes the
        // handler below and fails the test as well.
        FAIL() << "no error for " << GetParam().what;
    } catch (const DosError& error) {
        EXPECT_STREQ(error.what(), "Illegal function call");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Console, RangeErrors,
    ::testing::Values(RangeCase{"foreground 32", [](Console& c) { c.setColour(32, 0); }},
                      RangeCase{"foreground -1", [](Console& c) { c.setColour(-1, 0); }},
                      RangeCase{"background 16", [](Console& c) { c.setColour(7, 16); }},
                      RangeCase{"foreground 31.5", [](Console& c) { c.setColour(31.5, 0.0); }},
                      RangeCase{"background NaN",
                                [](Console& c) { c.setColour(1.0, std::nan("")); }},
                      RangeCase{"huge foreground", [](Console& c) { c.setColour(1e300, 0.0); }},
                      RangeCase{"row 0", [](Console& c) { c.moveCursor(0, 1); }},
                      RangeCase{"row 26", [](Console& c) { c.moveCursor(26, 1); }},
                      RangeCase{"column 0", [](Console& c) { c.moveCursor(1, 0); }},
                      RangeCase{"column 81", [](Console& c) { c.moveCursor(1, 81); }},
                      RangeCase{"row outside area",
                                [](Console& c) {
                                    // Row 11 is a valid screen row; the narrowed area is what
                                    // makes it illegal.
                                    c.setScrollArea(5, 10);
                                    c.moveCursor(11, 1);
                                }},
                      RangeCase{"area upside down", [](Console& c) { c.setScrollArea(10, 9); }},
                      RangeCase{"area past row 25", [](Console& c) { c.setScrollArea(1, 26); }}));

// Row 25 is the one row outside the area that moveCursor accepts.
TEST_F(ConsoleTest, RowTwentyFiveIsReachableOutsideTheArea) {
    console.setScrollArea(5, 10);
    console.moveCursor(25, 80);
    EXPECT_EQ(cursor(), std::make_pair(25, 80));
}

// The arguments are checked before anything is stored, so the old pair of colours stays in force
// as a whole.
TEST_F(ConsoleTest, FailedSetColourKeepsTheColour) {
    console.setColour(2, 1);
    EXPECT_THROW(console.setColour(40, 1), DosError);
    console.printText("k");
    EXPECT_EQ(cell(1, 1).attribute, makeAttribute(2, 1));
}

// A negative count gives an empty string, as zero does, and is not an error.
TEST_F(ConsoleTest, RepeatChar) {
    EXPECT_EQ(Console::repeatChar(3, '\xCD'), "\xCD\xCD\xCD");
    EXPECT_EQ(Console::repeatChar(0, ' '), "");
    EXPECT_EQ(Console::repeatChar(-2, ' '), "");
}

struct NumberCase {
    double value;
    const char* shown;
};

class PrintNumber : public ConsoleTest, public ::testing::WithParamInterface<NumberCase> {};

// A number is printed as a minus or a blank, then the digits, then one blank, and a line end
// follows.
TEST_P(PrintNumber, SignDigitsBlankAndLineEnd) {
    console.moveCursor(4, 1);
    console.printNumber(GetParam().value);
    EXPECT_EQ(row(4), padded(GetParam().shown));
    EXPECT_EQ(cursor(), std::make_pair(5, 1));
}

// Negative zero prints without a minus. One million is written out in full, while 1e20 takes the
// exponent form.
INSTANTIATE_TEST_SUITE_P(Console, PrintNumber,
                         ::testing::Values(NumberCase{7, " 7 "}, NumberCase{-3, "-3 "},
                                           NumberCase{0, " 0 "}, NumberCase{-0.0, " 0 "},
                                           NumberCase{7.5, " 7.5 "}, NumberCase{-0.25, "-0.25 "},
                                           NumberCase{1000000, " 1000000 "},
                                           NumberCase{1e20, " 1e+20 "}));

TEST_F(ConsoleTest, AlarmsPlayTheirFourTones) {
    console.playShortAlarm();
    console.playLongAlarm();
    console.playTone(440, 3);
    // The long alarm plays the notes of the short one with length 2 in place of 1. The order of
    // the records is the order of the calls.
    const std::vector<ToneRecord> expected{{600, 1}, {700, 1}, {600, 1}, {500, 1}, {600, 2},
                                           {700, 2}, {600, 2}, {500, 2}, {440, 3}};
    EXPECT_EQ(device.tones(), expected);
}

TEST_F(ConsoleTest, ReadKeyPresentsTheScreenAndReturnsKeysAsTheyCome) {
    device.idlePolls(1);
    device.pressKey(key::CtrlS);
    device.pressKey(key::Up);
    console.printText("shown");
    // The idle poll makes readKey return an empty string at once instead of waiting for a key.
    EXPECT_EQ(console.readKey(), "");
    EXPECT_EQ(device.rowText(1), padded("shown"));
    EXPECT_EQ(console.readKey(), "\x13");
    // A cursor key comes as two characters, a zero and then a code. The length is given explicitly
    // because the zero would otherwise end the literal.
    EXPECT_EQ(console.readKey(), std::string("\0\x48", 2));
    EXPECT_THROW(console.readKey(), ScriptStop);
}

struct TimeCase {
    std::int64_t hundredths;
    const char* text;
};

class TimeText : public ConsoleTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(TimeText, RoundsToTheNearestSecond) {
    device.setClock({1992, 12, 23, GetParam().hundredths});
    EXPECT_EQ(console.timeText(), GetParam().text);
}

// The time is in hundredths since midnight: 49 rounds down and 50 up, and the carry runs through
// minutes and hours. From 8639950 on, the rounded value is 86400 seconds, which shows as 24:00:00
// and does not wrap to 00:00:00, since the date has not turned yet.
INSTANTIATE_TEST_SUITE_P(
    Console, TimeText,
    ::testing::Values(TimeCase{0, "00:00:00"}, TimeCase{49, "00:00:00"}, TimeCase{50, "00:00:01"},
                      TimeCase{(9 * 3600 + 5 * 60) * 100, "09:05:00"},
                      TimeCase{(13 * 3600 + 59 * 60 + 59) * 100 + 50, "14:00:00"},
                      TimeCase{8639949, "23:59:59"}, TimeCase{8639950, "24:00:00"},
                      TimeCase{8639999, "24:00:00"}));

TEST_F(ConsoleTest, DateTextIsMonthDayYear) {
    device.setClock({1992, 12, 23, 0});
    EXPECT_EQ(console.dateText(), "12-23-1992");
    device.setClock({2005, 3, 7, 0});
    EXPECT_EQ(console.dateText(), "03-07-2005");
}

// The clock starts at 1000 hundredths, so two seconds end at 1200. The upper bound allows less
// than a tenth of a second of overshoot.
TEST_F(ConsoleTest, WaitSecondsEndsAfterTheSecondsHavePassed) {
    device.setClock({1992, 1, 1, 1000});
    int looks = 0;
    console.waitSeconds(2, [&] { ++looks; });
    EXPECT_GE(device.clock().hundredths, 1200);
    EXPECT_LT(device.clock().hundredths, 1210);
    EXPECT_GT(looks, 1);
}

TEST_F(ConsoleTest, WaitSecondsAcrossMidnightEndsAfterTheSecondsToo) {
    // One second before midnight. Three seconds later the time of day is 200, less than at the
    // start, so the wait has to take the change of day into account.
    device.setClock({1992, 12, 31, HundredthsPerDay - 100});
    console.waitSeconds(3);
    const ClockReading after = device.clock();
    EXPECT_EQ(after.year, 1993);
    EXPECT_EQ(after.month, 1);
    EXPECT_EQ(after.day, 1);
    EXPECT_GE(after.hundredths, 200);
    EXPECT_LT(after.hundredths, 210);
}

TEST_F(ConsoleTest, WaitSecondsShowsWhatWasDrawnBeforeAndDuring) {
    console.printText("Saved");
    int calls = 0;
    console.waitSeconds(1, [&] {
        console.moveCursor(2, 1);
        console.printText("look " + std::to_string(++calls));
    });
    // Both rows are read from the device. Row 2 must carry the number of the last call, so what
    // the callback drew last is painted before the wait returns.
    EXPECT_EQ(device.rowText(1), padded("Saved"));
    EXPECT_EQ(device.rowText(2), padded("look " + std::to_string(calls)));
}

// The callback runs once even when there is nothing to wait for, and the clock does not move.
TEST_F(ConsoleTest, WaitOfZeroSecondsReturnsAfterOneLook) {
    device.setClock({1992, 1, 1, 500});
    int looks = 0;
    console.waitSeconds(0, [&] { ++looks; });
    EXPECT_EQ(looks, 1);
    EXPECT_EQ(device.clock().hundredths, 500);
}

struct TailCase {
    std::vector<std::string> arguments;
    const char* tail;
};

// Builds its own console in the test, because the arguments are given to the constructor.
class CommandTail : public ::testing::TestWithParam<TailCase> {};

TEST_P(CommandTail, JoinsTrimsCutsAndUpperCases) {
    ScriptedDevice device;
    Console console(device, GetParam().arguments);
    EXPECT_EQ(console.commandTail(), GetParam().tail);
}

// The arguments are joined with one blank and then trimmed, so two empty ones before "a" leave no
// trace. A carriage return or a zero character ends the tail. Upper case applies to ASCII letters;
// the codes 0x82 and 0xE9 stay as they are.
INSTANTIATE_TEST_SUITE_P(Console, CommandTail,
                         ::testing::Values(TailCase{{}, ""}, TailCase{{"  ab "}, "AB "},
                                           TailCase{{"kwq"}, "KWQ"},
                                           TailCase{{"ztrm", "x"}, "ZTRM X"},
                                           TailCase{{"", "", "a"}, "A"}, TailCase{{"ab\rcd"}, "AB"},
                                           TailCase{{std::string("ok\0no", 5)}, "OK"},
                                           TailCase{{"\x82t\xE9"}, "\x82T\xE9"}));

TEST_F(ConsoleTest, AfterAChildProcessOnlyNewDrawingIsPainted) {
    console.printText("before");
    device.onProcess(
        [](const ScriptedDevice::ProcessCall& call) { return call.program == "ok" ? 0 : 3; });
    EXPECT_EQ(console.runProcess("fail", {"a", "b"}), 3);
    ASSERT_EQ(device.processes().size(), 1u);
    EXPECT_EQ(device.processes()[0].arguments, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(device.rowText(1), padded("before"));  // shown before the terminal was handed over
    // The child may have drawn over the terminal, so the cells printed before it no longer count
    // as written. Printing afterwards marks just the new cells.
    EXPECT_FALSE(console.screen().at(1, 1).written);
    console.moveCursor(2, 1);
    console.printText("after");
    EXPECT_TRUE(console.screen().at(2, 1).written);
    EXPECT_FALSE(console.screen().at(1, 1).written);
}

TEST_F(ConsoleTest, HoldForeverShowsTheScreenAndLocksOut) {
    console.printText("locked");
    // holdForever does not return by itself; the exception of the scripted device ends it.
    EXPECT_THROW(console.holdForever(), ScriptStop);
    EXPECT_TRUE(device.lockedOut());
    EXPECT_EQ(device.rowText(1), padded("locked"));
}

}  // namespace
}  // namespace brindle
