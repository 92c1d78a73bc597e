/*
 * Draws boxes and placed text by moving the console's cursor and printing in whatever colour is
 * current, so callers set the colour first.
 */
#include "shared/screen_drawing.hpp"

#include <string>

#include "shared/text.hpp"

namespace brindle {

namespace {

void drawBoxLine(Console& console, int row, int left, int right, char first, char last) {
    // The corners take one cell each: from column 1 to 80 that leaves 80 - 1 - 1 = 78 cells of
    // line between them.
    printLineAt(console, row, left,
                first + Console::repeatChar(right - left - 1, box::Horizontal) + last);
}

}  // namespace

void printLineAt(Console& console, int row, int column, std::string_view text) {
    console.moveCursor(row, column);
    console.printLine(text);
}

void clearToPlainScreen(Console& console) {
    console.setColour(7, 0);
    console.clearScreen();
}

int centredColumn(std::size_t length) {
    // Taken as a double, so an odd remainder keeps its half: length 15 gives 32.5 and column 32,
    // length 17 gives 31.5 and also 32.
    return static_cast<int>(roundHalfEven((ScreenColumns - static_cast<double>(length)) / 2.0));
}

void drawDoubleBox(Console& console, int top, int left, int bottom, int right, bool fillInside) {
    drawBoxLine(console, top, left, right, box::TopLeft, box::TopRight);
    drawBoxLine(console, bottom, left, right, box::BottomLeft, box::BottomRight);
    const std::string side(1, box::Vertical);
    const std::string inside = Console::repeatChar(right - left - 1, ' ');
    // The top and bottom rows are left out, as their corners are already drawn.
    for (int row = top + 1; row < bottom; ++row) {
        printLineAt(console, row, left, side);
        if (fillInside) printLineAt(console, row, left + 1, inside);
        printLineAt(console, row, right, side);
    }
}

void drawScreenFrame(Console& console) {
    drawDoubleBox(console, 1, 1, 24, ScreenColumns, false);
}

}  // namespace brindle
