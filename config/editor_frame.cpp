#include "config/editor_frame.hpp"

#include "shared/clock_line.hpp"
#include "shared/text.hpp"

namespace brindle::editor {

void printAt(Console& console, int row, int column, std::string_view text) {
    console.moveCursor(row, column);
    console.printLine(text);
}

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

void drawOuterFrame(Console& console) {
    const std::string line = Console::repeatChar(78, box::Horizontal);
    printAt(console, 1, 1, box::TopLeft + line + box::TopRight);
    printAt(console, 24, 1, box::BottomLeft + line + box::BottomRight);
    for (int row = 2; row <= 23; ++row) {
        printAt(console, row, 1, std::string(1, box::Vertical));
        printAt(console, row, 80, std::string(1, box::Vertical));
    }
}

void drawSeparator(Console& console, int row) {
    printAt(console, row, 1,
            box::LeftTee + Console::repeatChar(78, box::Horizontal) + box::RightTee);
}

void drawClockIfShown(Editor& editor) {
    if (editor.values.clockShown()) DrawClockLine(editor.console);
}

void drawFramedScreen(Editor& editor) {
    editor.console.clearScreen();
    useNormalColour(editor);
    fillScreen(editor.console);
    drawOuterFrame(editor.console);
    drawClockIfShown(editor);
}

std::string headingText(const ConfigurationValues& values) {
    return values.ProductName + " " + values.FormatVersion;
}

std::string nextKey(Editor& editor) {
    for (;;) {
        std::string key = editor.console.readKey();
        useNormalColour(editor);
        drawClockIfShown(editor);
        if (key.empty() || key == "\r") continue;
        return key.size() == 1 ? upperCase(key) : key;
    }
}

}  // namespace brindle::editor
