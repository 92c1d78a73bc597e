#include "config/editor_frame.hpp"
#include "shared/text.hpp"

namespace brindle::editor {

namespace {

void drawChoiceScreen(Editor& editor) {
    Console& console = editor.console;
    useNormalColour(editor);
    console.setScrollArea(1, 25);
    fillScreen(console);
    drawOuterFrame(console);

    const std::string inner = Console::repeatChar(58, box::Horizontal);
    printAt(console, 7, 11, box::TopLeft + inner + box::TopRight);
    printAt(console, 19, 11, box::BottomLeft + inner + box::BottomRight);
    for (int row = 8; row <= 18; ++row) {
        printAt(console, row, 11, std::string(1, box::Vertical));
        printAt(console, row, 70, std::string(1, box::Vertical));
    }

    const std::string heading = headingText(editor.values);
    const int column =
        static_cast<int>(roundHalfEven((80.0 - static_cast<double>(heading.size())) / 2.0));
    printAt(console, 4, column, heading);

    printAt(console, 10, 25, "A");
    printAt(console, 13, 25, "B");
    printAt(console, 16, 25, "C");
    useListColour(editor);
    printAt(console, 10, 30, "Modify/Create Main Menu");
    printAt(console, 13, 30, "Modify/Create Sub Menu");
    printAt(console, 16, 30, "Configure Program");
    useNormalColour(editor);
    printAt(console, 22, 25, "Press ESC to Return To Main Menu");
}

}  // namespace

Next ShowChoiceScreen(Editor& editor) {
    drawChoiceScreen(editor);
    for (;;) {
        const std::string key = nextKey(editor);
        if (key == key::Esc) {
            editor.console.setColour(7, 0);
            editor.console.clearScreen();
            return {Screen::Quit};
        }
        if (key == "A") return {Screen::MainMenu};
        if (key == "B") return {Screen::SubmenuChoice};
        if (key == "C") return {Screen::Settings};
    }
}

}  // namespace brindle::editor
