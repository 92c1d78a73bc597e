/*
 * Sets the editor's two colours and paints the parts its screens share: fill, frame, separators
 * and clock line. fillScreen and drawSeparator choose no colour themselves, so the caller sets one
 * first, as drawFramedScreen does.
 */
#include "config/editor_frame.hpp"

#include "shared/clock_line.hpp"
#include "shared/key_polling.hpp"

namespace brindle::editor {

std::string blanks(int count) {
    return Console::repeatChar(count, ' ');
}

void useNormalColour(Editor& editor) {
    editor.console.setColour(editor.values.Foreground1, editor.values.Background);
}

void useListColour(Editor& editor) {
    editor.console.setColour(editor.values.Foreground2, editor.values.Background);
}

void fillScreen(Console& console) {
    console.moveCursor(1, 1);
    for (int row = 1; row <= ScreenRows; ++row) console.printLine(blanks(ScreenColumns));
}

// Tee, 78 bars and tee add up to the 80 columns of the screen.
void drawSeparator(Console& console, int row) {
    printLineAt(console, row, 1,
                box::LeftTee + Console::repeatChar(78, box::Horizontal) + box::RightTee);
}

void drawClockIfShown(Editor& editor) {
    if (editor.values.clockShown()) DrawClockLine(editor.console);
}

void drawFramedScreen(Editor& editor) {
    editor.console.clearScreen();
    useNormalColour(editor);
    // The fill overwrites every row, so it has to come before the frame and the clock line.
    fillScreen(editor.console);
    drawScreenFrame(editor.console);
    drawClockIfShown(editor);
}

std::string headingText(const ConfigurationValues& values) {
    return values.ProductName + " " + values.FormatVersion;
}

std::string nextKey(Editor& editor) {
    return nextMenuKey(editor.console, editor.values);
}

}  // namespace brindle::editor
