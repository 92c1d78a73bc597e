/*
 * Computes where a list of selections stands, reads the records for it and draws it. The steps
 * build on each other: the number of records read goes into layoutList, its layout into
 * DrawSelectionList, and the row that returns into DrawListBox, which therefore has to be called
 * after the list is drawn.
 */
#include "menu/list_layout.hpp"

#include <algorithm>

#include "menu/menu_screens.hpp"
#include "shared/text.hpp"

namespace brindle::menu {

namespace {

constexpr int TwoColumnsFrom = 10;
constexpr int SingleColumnDescription = 35;
constexpr int FirstColumnDescription = 20;
constexpr int SecondColumnDescription = 50;
constexpr int LetterOffset = 3;  // the letter stands three columns left of its description

}  // namespace

// Twelve selections from base 25 give a first column of 6, first row (25 - 6) / 2 - 1 = 8 and box
// row 9, so the greeting stands in row 5 and the box's top line in row 6. Base 24 moves the list
// up one row only when the half is odd: a half of 5 gives row 8 instead of 9.
ListLayout layoutList(int count, int rowBase) {
    ListLayout layout;
    layout.count = count;
    layout.firstColumnSize = count / 2;
    // Both are integer parts of halves: (base - h) / 2 - 1 and (25 - h) / 2.
    layout.firstRow = (rowBase - layout.firstColumnSize) / 2 - 1;
    layout.boxRow = (MainMenuRowBase - layout.firstColumnSize) / 2;
    layout.twoColumns = count >= TwoColumnsFrom;
    layout.descriptionColumn = layout.twoColumns ? FirstColumnDescription : SingleColumnDescription;
    layout.boxLeft = layout.twoColumns ? 10 : 25;
    layout.boxRight = layout.twoColumns ? 70 : 57;
    return layout;
}

std::vector<SelectionRecord> listedSelections(RecordFile& file, long limit) {
    std::vector<SelectionRecord> selections;
    const long available = std::min(limit, selectionCount(file));
    for (long n = 1; n <= available; ++n) {
        SelectionRecord record = readSelection(file, n);
        // Records are numbered from 1 and the list has no gaps, so a selection's place in it
        // equals its record number.
        if (record.isBlank(SelectionField::Description)) break;
        selections.push_back(record);
    }
    return selections;
}

int DrawSelectionList(Console& console, const ListLayout& layout,
                      const std::vector<SelectionRecord>& selections, const ListColours& colours,
                      ClickMap& clicks) {
    int row = layout.firstRow;
    int column = layout.descriptionColumn;
    int last = layout.firstRow;
    for (int k = 1; k <= static_cast<int>(selections.size()); ++k) {
        const SelectionRecord& selection = selections[static_cast<std::size_t>(k - 1)];
        const std::string description = fieldText(selection, SelectionField::Description);
        const std::string letter = upperCase(fieldText(selection, SelectionField::Letter));
        console.setColour(colours.list, colours.background);
        printLineAt(console, row, column, description);
        console.setColour(colours.text, colours.background);
        printLineAt(console, row, column - LetterOffset, letter);
        // The key comes from the place, not from the letter stored in the record. This needs a
        // list of at most 26 entries to stay within A to Z.
        const std::string key(1, static_cast<char>('A' + k - 1));
        clicks.addText(row, column, description, key);
        clicks.addText(row, column - LetterOffset, letter, key);
        // The last value kept is that of the final entry. With an odd count the second column is
        // the longer one (11 splits into 5 and 6), so this row lies below both columns.
        last = console.cursorRow();
        ++row;
        if (layout.twoColumns && k == layout.firstColumnSize) {
            row = layout.firstRow;
            column = SecondColumnDescription;
        }
    }
    return last;
}

void DrawGreeting(Console& console, const ListLayout& layout, std::string_view greeting) {
    printLineAt(console, layout.boxRow - 4, centredColumn(greeting.size()),
                std::string(greeting) + ".....");
}

void DrawListBox(Console& console, const ListLayout& layout, int last) {
    drawDoubleBox(console, layout.boxRow - 3, layout.boxLeft, last + 1, layout.boxRight, false);
}

}  // namespace brindle::menu
