#pragma once
// The parts that the main menu and the submenus draw alike: the frame around the screen, the
// list of selections in one or two columns and the box around it.
#include <string_view>
#include <vector>

#include "shared/console.hpp"
#include "shared/selection.hpp"

namespace brindle::menu {

// The main menu places its list from row base 25, a submenu from 24.
inline constexpr int MainMenuRowBase = 25;
inline constexpr int SubmenuRowBase = 24;

struct ListLayout {
    int count = 0;            // N, the selections listed
    int firstColumnSize = 0;  // h, the integer part of N / 2
    int firstRow = 0;         // r0
    int boxRow = 0;           // r1; the greeting stands at r1 - 4, the box's top line at r1 - 3
    int descriptionColumn = 0;
    bool twoColumns = false;  // N of 10 or more
    int boxLeft = 0;
    int boxRight = 0;
};

ListLayout layoutList(int count, int rowBase);

// The leading records up to the first blank Description, at most `limit` of them.
std::vector<SelectionRecord> listedSelections(RecordFile& file, long limit);

struct ListColours {
    double text;  // letters
    double list;  // descriptions
    double background;
};

// Letters and descriptions; returns `last`, the row below the last selection printed (the
// first list row when the list is empty). The cells of each letter and description go into
// clicks as the key that picks that selection: the letter of its place in the list.
int DrawSelectionList(Console& console, const ListLayout& layout,
                      const std::vector<SelectionRecord>& selections, const ListColours& colours,
                      ClickMap& clicks);

// The greeting in row r1 - 4: the text alone is centred, five dots extend it to the right.
void DrawGreeting(Console& console, const ListLayout& layout, std::string_view greeting);

// The box around the list: top line in row r1 - 3, bottom line in row last + 1, sides from
// r1 - 2 to last. Drawn after the list, over anything of it lying on the lines.
void DrawListBox(Console& console, const ListLayout& layout, int last);

}  // namespace brindle::menu
