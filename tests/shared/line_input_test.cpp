/*
 * Feeds scripted keys to readLine and readNumber and checks the value returned, the painted rows,
 * the cursor and the beeps. The keys are queued first, because the read call takes them one after
 * the other until Enter ends the line. A line that breaks the rules for an item or a number is
 * refused, and the same call reads another one. Where a test needs the screen in the middle of
 * editing, it leaves out Enter and lets the script run out, which ends the call with ScriptStop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.hpp"
#include "platform/keys.hpp"
#include "shared/console.hpp"
#include "tests/support/scripted_device.hpp"

namespace brindle {
namespace {

// A row as the screen shows it, from its code page 437 text.
std::string padded(std::string text) {
    text.resize(80, ' ');
    // The padding comes before the conversion, so that 80 counts code page characters of one byte
    // each.
    return cp437Text(text);
}

class LineInputTest : public ::testing::Test {
  protected:
    // Only queues the keys, each string being one key. Nothing is edited until a read call
    // follows.
    void press(const std::vector<std::string>& keys) {
        for (const std::string& k : keys) device.pressKey(k);
    }
    // Runs readLine until the script runs out, so the screen shows the line being edited.
    void editWithoutEnter(std::optional<char> mask = std::nullopt) {
        // The script must hold no Enter, or readLine would return and the expectation fail. Text
        // typed up to this point is not carried over into a later readLine.
        EXPECT_THROW(console.readLine(mask), ScriptStop);
    }
    // Takes the row from the device and not from the console's buffer, so the checks cover what
    // was really painted.
    std::string shown(int row) const { return device.rowText(row); }

    // Declared before console, which is constructed with it.
    ScriptedDevice device;
    Console console{device, {}};
};

struct ItemCase {
    std::vector<std::string> lines;  // typed one after the other, each ended by Enter
    std::string item;
};

class ReadLineItem : public LineInputTest, public ::testing::WithParamInterface<ItemCase> {};

// A refused line is used up and the next one is read within the same call. If none were accepted,
// the script would run out and the exception would fail the test.
TEST_P(ReadLineItem, ReturnsTheItemOfTheFirstAcceptedLine) {
    for (const std::string& line : GetParam().lines) device.typeLine(line);
    EXPECT_EQ(console.readLine(), GetParam().item);
}

// Blanks around the item are trimmed, but those inside quotes stay, as does a comma there. A
// missing closing quote is accepted. Text after the closing quote refuses the line, and so does a
// comma outside quotes, even a trailing one. A quote that does not start the item is an ordinary
// character, as in it's "here".
INSTANTIATE_TEST_SUITE_P(
    Items, ReadLineItem,
    ::testing::Values(ItemCase{{"  abc  "}, "abc"}, ItemCase{{""}, ""}, ItemCase{{"   "}, ""},
                      ItemCase{{"a,b", "ok"}, "ok"}, ItemCase{{"\"a,b\""}, "a,b"},
                      ItemCase{{"  \" x, y \"  "}, " x, y "}, ItemCase{{"\"open"}, "open"},
                      ItemCase{{"\"a\" b", "ok"}, "ok"}, ItemCase{{"a,", ",", "ok"}, "ok"},
                      ItemCase{{"Hello World"}, "Hello World"},
                      ItemCase{{"it's \"here\""}, "it's \"here\""}));

struct NumberCase {
    std::vector<std::string> lines;
    double value;
};

class ReadNumber : public LineInputTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(ReadNumber, ReturnsTheValueOfTheFirstValidLine) {
    for (const std::string& line : GetParam().lines) device.typeLine(line);
    EXPECT_DOUBLE_EQ(console.readNumber(), GetParam().value);
}

// An empty line counts as 0. D marks an exponent just as E does, so 1D2 is 100. A digit is needed
// in the number and after the exponent letter, which refuses "." and "1e". Quotes are not stripped
// for numbers. 1e999 is too large for a double and is refused rather than returned as infinity.
INSTANTIATE_TEST_SUITE_P(Numbers, ReadNumber,
                         ::testing::Values(NumberCase{{""}, 0}, NumberCase{{"12"}, 12},
                                           NumberCase{{" -3.5 "}, -3.5}, NumberCase{{"+7"}, 7},
                                           NumberCase{{"1e3"}, 1000}, NumberCase{{"2.5E-2"}, 0.025},
                                           NumberCase{{".5"}, 0.5}, NumberCase{{"5."}, 5},
                                           NumberCase{{"1D2"}, 100}, NumberCase{{"12a", "4"}, 4},
                                           NumberCase{{"\"12\"", "4"}, 4},
                                           NumberCase{{"1e", "4"}, 4}, NumberCase{{".", "4"}, 4},
                                           NumberCase{{"1,2", "4"}, 4}, NumberCase{{"--1", "4"}, 4},
                                           NumberCase{{"1 2", "4"}, 4},
                                           NumberCase{{"1e999", "4"}, 4}));

// The Enter after "a,b" moves to row 6, which stays blank; the message follows on row 7. The
// second line starts in column 1 of row 8, not at the old column 10, and its own Enter leaves the
// cursor on row 9.
TEST_F(LineInputTest, RejectedLineShowsRedoFromStartAndReadsAtTheNewPlace) {
    console.moveCursor(5, 10);
    device.typeLine("a,b");
    device.typeLine("ok");
    EXPECT_EQ(console.readLine(), "ok");
    EXPECT_EQ(shown(5), padded("         a,b"));
    EXPECT_EQ(shown(6), padded(""));
    EXPECT_EQ(shown(7), padded("Redo from start"));
    EXPECT_EQ(shown(8), padded("ok"));
    EXPECT_EQ(console.cursorRow(), 9);
    EXPECT_EQ(console.cursorColumn(), 1);
    EXPECT_FALSE(device.screen().cursorVisible);
}

TEST_F(LineInputTest, EnterAloneMovesToTheNextRow) {
    console.moveCursor(5, 10);
    device.pressKey(key::Enter);
    EXPECT_EQ(console.readLine(), "");
    EXPECT_EQ(console.cursorRow(), 6);
    EXPECT_EQ(console.cursorColumn(), 1);
}

// The ten characters end exactly in column 80. The line end must not count the full row a second
// time, or the cursor would land on row 7 with a blank row between.
TEST_F(LineInputTest, LineEndingInColumnEightyMovesDownOneRowOnly) {
    console.moveCursor(5, 71);
    device.typeLine("0123456789");
    EXPECT_EQ(console.readLine(), "0123456789");
    EXPECT_EQ(console.cursorRow(), 6);
    EXPECT_EQ(console.cursorColumn(), 1);
    EXPECT_EQ(shown(6), padded(""));
}

// Input that starts just past column 80: the first character goes to the next row, and an
// Enter with nothing typed is one line end from there, as after printing.
struct ColumnEightyOneCase {
    const char* what;
    int row;
    std::vector<std::string> keys;  // Enter follows
    int rowAfter;
    std::string labelOnRowOne;  // shows how often the area scrolled
};

// Each case gets a new device and console, so the scrolling of one case cannot shift the rows of
// another.
class InputFromColumnEightyOne : public LineInputTest,
                                 public ::testing::WithParamInterface<ColumnEightyOneCase> {};

TEST_P(InputFromColumnEightyOne, MovesDownLikeAPrintedLineEnd) {
    for (int r = 1; r <= 24; ++r) {
        console.moveCursor(r, 1);
        // Labels all rows of the default area, so that the label found on row 1 afterwards tells
        // how many times the area scrolled.
        console.printText("row" + std::to_string(r));
    }
    console.moveCursor(GetParam().row, 71);
    console.printText("0123456789");
    // The cases mean nothing unless the wrap is still pending, so the test stops if the cursor is
    // elsewhere.
    ASSERT_EQ(console.cursorColumn(), 81);
    press(GetParam().keys);
    device.pressKey(key::Enter);
    console.readLine();
    EXPECT_EQ(console.cursorRow(), GetParam().rowAfter) << GetParam().what;
    EXPECT_EQ(console.cursorColumn(), 1) << GetParam().what;
    EXPECT_EQ(shown(1), padded(GetParam().labelOnRowOne)) << GetParam().what;
}

// With nothing typed, Enter goes from row 5 to row 6, and cursor keys do not change that. A typed
// "a" lands on row 6, so Enter ends on row 7, and erasing it does not bring the cursor back to row
// 5. On row 24 each of these moves is a scroll instead: one for Enter alone, which brings "row2"
// to the top, and two after a typed character, which bring "row3".
INSTANTIATE_TEST_SUITE_P(
    Keys, InputFromColumnEightyOne,
    ::testing::Values(ColumnEightyOneCase{"enter alone", 5, {}, 6, "row1"},
                      ColumnEightyOneCase{"cursor keys only", 5, {key::Left, key::Home}, 6, "row1"},
                      ColumnEightyOneCase{"typed and erased", 5, {"a", key::Backspace}, 7, "row1"},
                      ColumnEightyOneCase{"typed", 5, {"a"}, 7, "row1"},
                      ColumnEightyOneCase{"enter alone at the bottom", 24, {}, 24, "row2"},
                      ColumnEightyOneCase{"typed at the bottom", 24, {"a"}, 24, "row3"}));

// Five characters fit into columns 76 to 80 of the last row of the area; the other five go to a
// new row.
TEST_F(LineInputTest, LongLineWrapsAndScrollsTheArea) {
    console.moveCursor(24, 76);
    device.typeLine("abcdefghij");
    EXPECT_EQ(console.readLine(), "abcdefghij");
    // The wrap scrolled once and the line end after it once more.
    EXPECT_EQ(shown(22), padded(std::string(75, ' ') + "abcde"));
    EXPECT_EQ(shown(23), padded("fghij"));
    EXPECT_EQ(shown(24), padded(""));
    EXPECT_EQ(console.cursorRow(), 24);
}

TEST_F(LineInputTest, LineLongerThanASmallAreaScrollsOnlyInsideIt) {
    console.setScrollArea(1, 25);
    console.moveCursor(13, 1);
    // Written before the area shrinks, since moveCursor would refuse row 13 afterwards.
    console.printText("below the area");
    console.setScrollArea(10, 12);
    console.moveCursor(12, 1);
    std::string typedText;
    for (int i = 0; i < 255; ++i) typedText += static_cast<char>('a' + i % 26);
    device.typeLine(typedText);
    // The whole line comes back although its first 160 characters have scrolled out of the area:
    // the text is kept apart from the screen.
    EXPECT_EQ(console.readLine(), typedText);
    // 255 characters take four rows of a three-row area, and the line end scrolls once more.
    EXPECT_EQ(shown(10), padded(typedText.substr(160, 80)));
    EXPECT_EQ(shown(11), padded(typedText.substr(240)));
    EXPECT_EQ(shown(12), padded(""));
    EXPECT_EQ(shown(13), padded("below the area"));
    EXPECT_EQ(console.cursorRow(), 12);
}

TEST_F(LineInputTest, CursorIsShownWhileTypingAndHiddenAfterwards) {
    console.moveCursor(3, 5);
    device.typeText("ab");
    editWithoutEnter();
    EXPECT_TRUE(device.screen().cursorVisible);
    EXPECT_FALSE(device.screen().insertCursor);
    EXPECT_EQ(device.screen().cursorRow, 3);
    // Two characters typed from column 5 leave the cursor on the next free cell, column 7.
    EXPECT_EQ(device.screen().cursorColumn, 7);
    EXPECT_EQ(shown(3), padded("    ab"));
}

TEST_F(LineInputTest, InsertModeHasTheOtherCursorShape) {
    press({key::Insert, "a"});
    editWithoutEnter();
    EXPECT_TRUE(device.screen().insertCursor);
    // Insert is a toggle, so two presses leave the mode as the call found it, and the normal shape
    // must be back after Enter.
    press({key::Insert, key::Insert, key::Enter});
    console.readLine();
    EXPECT_FALSE(device.screen().insertCursor);
}

// A line holds at most 255 characters. The extra key is dropped with one beep, and the line can
// still be ended as usual.
TEST_F(LineInputTest, TheTwoHundredFiftySixthCharacterBeepsAndChangesNothing) {
    device.typeText(std::string(255, 'x'));
    device.pressKey("y");
    device.pressKey(key::Enter);
    EXPECT_EQ(console.readLine(), std::string(255, 'x'));
    EXPECT_EQ(device.beeps(), 1);
}

TEST_F(LineInputTest, AFullLineStillTakesOverwritingButNotInserting) {
    device.typeText(std::string(255, 'x'));
    // "a" replaces the first character and keeps the length at 255. After Insert, "b" would make
    // the line longer, so it is refused with the single beep expected below.
    press({key::Home, "a", key::Insert, "b", key::Enter});
    EXPECT_EQ(console.readLine(), "a" + std::string(254, 'x'));
    EXPECT_EQ(device.beeps(), 1);
}

// From 252 the next multiple of eight is 256, which would take four blanks. Only three fit below
// the limit of 255, and the one left over causes the beep.
TEST_F(LineInputTest, TabNearTheLimitEntersWhatFitsAndBeeps) {
    device.typeText(std::string(252, 'x'));
    press({key::Tab, key::Enter});
    const std::string line = console.readLine();
    EXPECT_EQ(line, std::string(252, 'x'));  // the three blanks are trailing, trimmed by the item
    EXPECT_EQ(device.beeps(), 1);
}

// The mask is the character the field is filled with, so the echo cannot be told from the empty
// field. Only the cursor gives the typing away: five characters from column 30 put it at 35.
TEST_F(LineInputTest, MaskedInputLeavesTheFieldLookingUnchanged) {
    const std::string field(10, box::Fill);
    console.moveCursor(12, 30);
    console.printText(field);
    console.moveCursor(12, 30);
    device.typeText("abcde");
    editWithoutEnter(box::Fill);
    EXPECT_EQ(shown(12), padded(std::string(29, ' ') + field));
    EXPECT_EQ(device.screen().cursorColumn, 35);
    // The interrupted call has lost its text, so the line is typed again from the start of the
    // field. The result holds it once, not twice.
    device.typeLine("abcde");
    console.moveCursor(12, 30);
    EXPECT_EQ(console.readLine(box::Fill), "abcde");
    EXPECT_EQ(shown(12), padded(std::string(29, ' ') + field));
}

// The input knows nothing of the width of the field. It fills columns 10 to 13, and six typed
// characters go on over "|" and "f" of the frame. The "f" in the expected row is therefore the
// typed one, followed by the "rame|" that was left.
TEST_F(LineInputTest, EchoBeyondTheFieldCoversWhatIsToItsRight) {
    console.moveCursor(3, 10);
    console.printText(std::string(4, box::Fill) + "|frame|");
    console.moveCursor(3, 10);
    device.typeText("abcdef");
    editWithoutEnter();
    EXPECT_EQ(shown(3), padded(std::string(9, ' ') + "abcdeframe|"));
}

TEST_F(LineInputTest, CellsFreedByDeletingAreBlanked) {
    console.setColour(15, 1);
    console.moveCursor(3, 1);
    // Backspace leaves "abc", and Delete at the start leaves "bc". The text moves left, so the
    // cells behind it have to be blanked, and they take the current colour.
    press({"a", "b", "c", "d", key::Backspace, key::Home, key::Delete});
    editWithoutEnter();
    EXPECT_EQ(shown(3), padded("bc"));
    EXPECT_EQ(device.screen().at(3, 3).attribute, makeAttribute(15, 1));
    EXPECT_EQ(device.screen().cursorColumn, 1);
}

// Besides clearing the text, the key puts the cursor back to where the input began.
TEST_F(LineInputTest, EscapeErasesTheShownLine) {
    press({"a", "b", "c", key::Esc});
    editWithoutEnter();
    EXPECT_EQ(shown(1), padded(""));
    EXPECT_EQ(device.screen().cursorColumn, 1);
}

struct EditCase {
    const char* what;
    std::vector<std::string> keys;  // Enter follows
    std::string line;
};

// Splits a text into keys of one character each, since press would hand over a longer string as a
// single key.
std::vector<std::string> typed(const std::string& text) {
    std::vector<std::string> keys;
    for (char c : text) keys.emplace_back(1, c);
    return keys;
}

// Joins key lists in the order they are pressed. One side has to be a vector already, which is why
// the cases spell out the type in front of their braces.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class EditingKeys : public LineInputTest, public ::testing::WithParamInterface<EditCase> {};

// Checks the edited line by its returned value, so a case that needs to show the cursor position
// types a character there.
TEST_P(EditingKeys, ChangeTheLine) {
    press(GetParam().keys);
    device.pressKey(key::Enter);
    EXPECT_EQ(console.readLine(), GetParam().line) << GetParam().what;
}

// Words consist of letters and digits. In "one two" Ctrl-Left goes from the end to position 4,
// counted from zero, and "X" overwrites the "t". In "x12-y" Ctrl-Right skips "x12" and the dash
// and stops at "y"; from the last word it goes to the end of the line. Tab writes blanks up to the
// next multiple of eight: six after "ab", eight after eight characters. In "abcdefghij" from
// position 1 it overwrites seven characters and leaves "ij".
INSTANTIATE_TEST_SUITE_P(
    Keys, EditingKeys,
    ::testing::Values(
        EditCase{"overwrite at start", typed("abc") + std::vector<std::string>{key::Home, "X"},
                 "Xbc"},
        EditCase{"insert", typed("abc") + std::vector<std::string>{key::Home, key::Insert, "X"},
                 "Xabc"},
        EditCase{"insert twice is overwrite",
                 typed("abc") + std::vector<std::string>{key::Home, key::Insert, key::Insert, "X"},
                 "Xbc"},
        EditCase{"backspace", typed("abc") + std::vector<std::string>{key::Left, key::Backspace},
                 "ac"},
        EditCase{"backspace at start", std::vector<std::string>{key::Backspace} + typed("a"), "a"},
        EditCase{"delete", typed("abc") + std::vector<std::string>{key::Home, key::Delete}, "bc"},
        EditCase{"delete at end", typed("abc") + std::vector<std::string>{key::Delete}, "abc"},
        EditCase{"ctrl-end",
                 typed("abc") + std::vector<std::string>{key::Left, key::Left, key::CtrlEnd}, "a"},
        EditCase{"escape", typed("abc") + std::vector<std::string>{key::Esc, "d"}, "d"},
        EditCase{"home and end",
                 typed("abc") + std::vector<std::string>{key::Home, key::Right, key::End, "d"},
                 "abcd"},
        EditCase{"arrows stop at the ends",
                 std::vector<std::string>{key::Left, "a", key::Right, key::Right, "b"}, "ab"},
        EditCase{"ctrl-left to word start",
                 typed("one two") + std::vector<std::string>{key::CtrlLeft, "X"}, "one Xwo"},
        EditCase{"ctrl-left over punctuation",
                 typed("a.b  c") + std::vector<std::string>{key::CtrlLeft, key::CtrlLeft, "X"},
                 "a.X  c"},
        EditCase{"ctrl-left at start", std::vector<std::string>{key::CtrlLeft} + typed("x"), "x"},
        EditCase{"ctrl-right to next word",
                 typed("one two") + std::vector<std::string>{key::Home, key::CtrlRight, "X"},
                 "one Xwo"},
        EditCase{"ctrl-right at last word",
                 typed("one two") +
                     std::vector<std::string>{key::Home, key::CtrlRight, key::CtrlRight, "!"},
                 "one two!"},
        EditCase{"digits are word characters",
                 typed("x12-y") + std::vector<std::string>{key::Home, key::CtrlRight, "Z"},
                 "x12-Z"},
        EditCase{"tab to next multiple of eight",
                 typed("ab") + std::vector<std::string>{key::Tab} + typed("c"), "ab      c"},
        EditCase{"tab at a multiple of eight",
                 typed("12345678") + std::vector<std::string>{key::Tab} + typed("x"),
                 "12345678        x"},
        EditCase{"tab overwrites",
                 typed("abcdefghij") + std::vector<std::string>{key::Home, key::Right, key::Tab},
                 "a       ij"},
        EditCase{"other keys ignored",
                 typed("a") + std::vector<std::string>{key::F1, key::CtrlS, key::Up, "\x7f"} +
                     typed("b"),
                 "ab"},
        EditCase{"code page letters", typed("\x82t\xE9"), "\x82t\xE9"}));

}  // namespace
}  // namespace brindle
