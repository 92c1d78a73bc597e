// Where the main menu puts its list, greeting, box and title for each number of selections.
#include <optional>

#include "platform/screen.hpp"
#include "tests/menu/menu_fixture.hpp"

namespace brindle::testing {
namespace {

// Rows with both ends included, so {9, 13} stands for five rows.
struct Span {
    int first;
    int last;
};

// Rows and columns count from 1, and the box columns are those of the side lines themselves.
// Leaving secondColumn empty also selects the one-column positions in the test, so a single-column
// case needs std::nullopt there.
struct LayoutCase {
    int count;
    Span firstColumn;
    std::optional<Span> secondColumn;
    int greetingRow;
    int boxTop;
    int boxBottom;
    int boxLeft;
    int boxRight;
};

// GoogleTest finds this by the parameter's namespace and prints it in failure messages, where it
// would otherwise dump the raw bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << "N=" << c.count;
}

class MainMenuLayout : public MenuTest, public ::testing::WithParamInterface<LayoutCase> {};

// The description of the k-th selection (1-based) and its letter three columns to its left.
void expectSelectionAt(const ScriptedDevice& device, int k, int row, int column) {
    // k starts at 1, so 1 gives "A" and 26 gives "Z".
    const std::string letter(1, static_cast<char>('A' + k - 1));
    EXPECT_TRUE(showsAt(device, row, column, "Choice " + letter))
        << "selection " << k << " at row " << row << ", column " << column << ": \""
        << textAt(device, row, column, 8) << "\"";
    EXPECT_EQ(textAt(device, row, column - 3, 1), letter) << "letter of selection " << k;
    EXPECT_EQ(attributeAt(device, row, column), makeAttribute(TestForeground2, TestBackground));
    EXPECT_EQ(attributeAt(device, row, column - 3), makeAttribute(TestForeground1, TestBackground));
}

// No key is scripted, so the run stops when the program first waits for one, and the screen is
// still as it was drawn.
TEST_P(MainMenuLayout, PlacesListGreetingAndBox) {
    const LayoutCase& c = GetParam();
    writeConfiguration(testConfiguration());
    writeMainMenu(programSelections(c.count));
    ASSERT_EQ(runMenu(device_), Ending::KeysRanOut);

    const bool twoColumns = c.secondColumn.has_value();
    // Descriptions start in column 35 of a single list, or in columns 20 and 50 of a double one,
    // which puts the letters in 32, or in 17 and 47.
    const int firstColumn = twoColumns ? 20 : 35;
    // k runs on from the first column into the second. For 11 selections, rows 9-13 take 1 to 5
    // and rows 9-14 take 6 to 11, leaving k at 12.
    int k = 1;
    for (int row = c.firstColumn.first; row <= c.firstColumn.last; ++row) {
        expectSelectionAt(device_, k++, row, firstColumn);
    }
    if (twoColumns) {
        for (int row = c.secondColumn->first; row <= c.secondColumn->last; ++row) {
            expectSelectionAt(device_, k++, row, 50);
        }
    }
    EXPECT_EQ(k - 1, c.count) << "the table lists every selection once";

    EXPECT_TRUE(showsAt(device_, c.greetingRow, 34, "Good morning....."))
        << textAt(device_, c.greetingRow, 1, 80);

    // The cells between the corners: 57 - 25 - 1 = 31 for the narrow box, 70 - 10 - 1 = 59 for the
    // wide one.
    const int width = c.boxRight - c.boxLeft - 1;
    EXPECT_TRUE(showsAt(device_, c.boxTop, c.boxLeft, "╔" + repeated("═", width) + "╗"))
        << textAt(device_, c.boxTop, 1, 80);
    EXPECT_TRUE(showsAt(device_, c.boxBottom, c.boxLeft, "╚═"));
    EXPECT_TRUE(showsAt(device_, c.boxBottom, c.boxRight - 1, "═╝"));
    for (int row = c.boxTop + 1; row < c.boxBottom; ++row) {
        EXPECT_TRUE(showsAt(device_, row, c.boxLeft, "║")) << "left side, row " << row;
        EXPECT_TRUE(showsAt(device_, row, c.boxRight, "║")) << "right side, row " << row;
    }
    // No side line may reach past the corners, so the box has exactly the height given in the
    // table.
    EXPECT_FALSE(showsAt(device_, c.boxTop - 1, c.boxLeft, "║"));
    EXPECT_FALSE(showsAt(device_, c.boxBottom + 1, c.boxLeft, "║"));
    // The layout of the other width leaves its columns alone.
    const int otherLeft = twoColumns ? 25 : 10;
    // The row under the top edge lies above the list in each case of the table, so no description
    // can cover a stray side line there.
    EXPECT_FALSE(showsAt(device_, c.boxTop + 1, otherLeft, "║"));
    EXPECT_EQ(attributeAt(device_, c.boxTop, c.boxLeft),
              makeAttribute(TestForeground1, TestBackground));
}

// In each case the greeting is one row above the box, the list starts two rows below the top edge,
// and the longer column ends two rows above the bottom edge. Nine selections still fit one column
// and ten make two. An odd count puts the extra one in the second column: 13 is 6 + 7.
INSTANTIATE_TEST_SUITE_P(EveryListShape, MainMenuLayout,
                         ::testing::Values(LayoutCase{1, {11, 11}, std::nullopt, 8, 9, 13, 25, 57},
                                           LayoutCase{5, {10, 14}, std::nullopt, 7, 8, 16, 25, 57},
                                           LayoutCase{9, {9, 17}, std::nullopt, 6, 7, 19, 25, 57},
                                           LayoutCase{10, {9, 13}, Span{9, 13}, 6, 7, 15, 10, 70},
                                           LayoutCase{11, {9, 13}, Span{9, 14}, 6, 7, 16, 10, 70},
                                           LayoutCase{13, {8, 13}, Span{8, 14}, 5, 6, 16, 10, 70},
                                           LayoutCase{20, {6, 15}, Span{6, 15}, 3, 4, 17, 10, 70},
                                           LayoutCase{26, {5, 17}, Span{5, 17}, 2, 3, 19, 10, 70}));

struct TitleCase {
    const char* title;
    int column;
};

class MainMenuTitle : public MenuTest, public ::testing::WithParamInterface<TitleCase> {};

// Half columns go to the even neighbour: 32.5 gives 32, 33.5 gives 34.
TEST_P(MainMenuTitle, IsCentredOnRowThree) {
    ConfigurationValues values = testConfiguration();
    values.MenuTitle = GetParam().title;
    writeConfiguration(values);
    // A short list leaves row 3 to the title. With 20 selections the greeting stands on that row,
    // with 26 the top edge of the box.
    writeMainMenu(programSelections(3));
    ASSERT_EQ(runMenu(device_), Ending::KeysRanOut);
    // showsAt reads from the title's first cell onwards, so the cell to its left needs its own
    // check.
    EXPECT_EQ(textAt(device_, 3, GetParam().column - 1, 1), " ");
    EXPECT_TRUE(showsAt(device_, 3, GetParam().column, GetParam().title))
        << textAt(device_, 3, 1, 80);
}

// The start is 40 less half the length: 15 letters give 32.5 and so 32, 13 give 33.5 and so 34, 17
// give 31.5 and so 32.
INSTANTIATE_TEST_SUITE_P(HalvesToEven, MainMenuTitle,
                         ::testing::Values(TitleCase{"Fifteen letters", 32},
                                           TitleCase{"Thirteen char", 34},
                                           TitleCase{"Brindlemoore Menu", 32}));

TEST_F(MenuTest, MainMenuFrameAndControlLines) {
    writeConfiguration(testConfiguration());
    writeMainMenu(programSelections(2));
    ASSERT_EQ(runMenu(device_), Ending::KeysRanOut);
    EXPECT_EQ(device_.rowText(1), "╔" + repeated("═", 78) + "╗");
    EXPECT_EQ(textAt(device_, 24, 1, 2), "╚═");
    EXPECT_EQ(textAt(device_, 24, 79, 2), "═╝");
    for (int row = 2; row <= 23; ++row) {
        EXPECT_EQ(textAt(device_, row, 1, 1), "║");
        EXPECT_EQ(textAt(device_, row, 80, 1), "║");
    }
    EXPECT_TRUE(showsMainMenu(device_));
    EXPECT_EQ(attributeAt(device_, 23, 17), makeAttribute(TestForeground1, TestBackground));
    EXPECT_EQ(attributeAt(device_, 21, 40), makeAttribute(TestForeground1, TestBackground))
        << "cleared in the text colour";
}

// Records past the 26th answer no letter: a longer file is listed like a full one.
TEST_F(MenuTest, RecordsBeyondTheTwentySixthAreNotListed) {
    writeConfiguration(testConfiguration());
    std::vector<SelectionRecord> records = programSelections(26);
    // '[' and '\' follow 'Z' in ASCII, so they carry on the letters for records 27 and 28.
    records.push_back(makeSelection('[', "Extra one", "C", "\\X", "X"));
    records.push_back(makeSelection('\\', "Extra two", "C", "\\X", "X"));
    writeSelections(MainMenuFileName, records, 28);
    ASSERT_EQ(runMenu(device_), Ending::KeysRanOut);
    // The last letter and the bottom edge are where the table above has them for 26 selections;
    // row 18 is where a longer second column would go on.
    EXPECT_TRUE(showsAt(device_, 17, 47, "Z  Choice Z"));
    EXPECT_TRUE(showsAt(device_, 19, 10, "╚"));
    EXPECT_FALSE(showsAt(device_, 18, 50, "Extra"));
    EXPECT_TRUE(showsAt(device_, 2, 34, "Good morning....."));
}

}  // namespace
}  // namespace brindle::testing
