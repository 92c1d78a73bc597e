#pragma once
// Drawing pieces that the menu, the editor and the installer share: placed lines, centred
// texts and the double-line boxes.
#include <cstddef>
#include <string_view>

#include "shared/console.hpp"

namespace brindle {

// Moves the cursor and prints the text with a line end.
void printLineAt(Console& console, int row, int column, std::string_view text);

// White on black, cleared: how every program leaves the screen for the next one.
void clearToPlainScreen(Console& console);

// Column from which a text of that length stands centred on the screen.
int centredColumn(std::size_t length);

// A double-line box in the current colour: the top and bottom lines whole, then the sides
// row by row. fillInside blanks the cells between the sides as well.
void drawDoubleBox(Console& console, int top, int left, int bottom, int right, bool fillInside);

// The double-line frame around the screen: rows 1 and 24, columns 1 and 80.
void drawScreenFrame(Console& console);

}  // namespace brindle
