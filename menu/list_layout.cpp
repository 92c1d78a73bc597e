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

void drawBoxLine(Console& console, int row, const ListLayout& layout, char left, char right) {
    printLineAt(console, row, layout.boxLeft, std::string(1, left));
    printLineAt(console, row, layout.boxLeft + 1,
                Console::repeatChar(layout.boxRight - layout.boxLeft - 1, box::Horizontal));
    printLineAt(console, row, layout.boxRight, std::string(1, right));
}

}  // namespace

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

int centredColumn(std::size_t length) {
    return static_cast<int>(roundHalfEven((ScreenColumns - static_cast<double>(length)) / 2.0));
}

void DrawScreenFrame(Console& console) {
    const std::string line = Console::repeatChar(ScreenColumns - 2, box::Horizontal);
    printLineAt(console, 1, 1, std::string(1, box::TopLeft));
    printLineAt(console, 1, ScreenColumns, std::string(1, box::TopRight));
    printLineAt(console, 24, 1, std::string(1, box::BottomLeft));
    printLineAt(console, 24, ScreenColumns, std::string(1, box::BottomRight));
    printLineAt(console, 1, 2, line);
    printLineAt(console, 24, 2, line);
    for (int row = 2; row <= 23; ++row) {
        printLineAt(console, row, 1, std::string(1, box::Vertical));
        printLineAt(console, row, ScreenColumns, std::string(1, box::Vertical));
    }
}

std::vector<SelectionRecord> listedSelections(RecordFile& file, long limit) {
    std::vector<SelectionRecord> selections;
    const long available = std::min(limit, selectionCount(file));
    for (long n = 1; n <= available; ++n) {
        SelectionRecord record = readSelection(file, n);
        if (record.isBlank(SelectionField::Description)) break;
        selections.push_back(record);
    }
    return selections;
}

int DrawSelectionList(Console& console, const ListLayout& layout,
                      const std::vector<SelectionRecord>& selections, const ListColours& colours) {
    int row = layout.firstRow;
    int column = layout.descriptionColumn;
    int last = layout.firstRow;
    for (int k = 1; k <= static_cast<int>(selections.size()); ++k) {
        const SelectionRecord& selection = selections[static_cast<std::size_t>(k - 1)];
        console.setColour(colours.list, colours.background);
        printLineAt(console, row, column, fieldText(selection, SelectionField::Description));
        console.setColour(colours.text, colours.background);
        printLineAt(console, row, column - LetterOffset,
                    upperCase(fieldText(selection, SelectionField::Letter)));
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
    const int top = layout.boxRow - 3;
    drawBoxLine(console, top, layout, box::TopLeft, box::TopRight);
    drawBoxLine(console, last + 1, layout, box::BottomLeft, box::BottomRight);
    for (int row = top + 1; row <= last; ++row) {
        printLineAt(console, row, layout.boxLeft, std::string(1, box::Vertical));
        printLineAt(console, row, layout.boxRight, std::string(1, box::Vertical));
    }
}

}  // namespace brindle::menu
