#include "config/editor_frame.hpp"
#include "shared/text.hpp"

namespace brindle::editor {

namespace {

void drawChoiceScreen(Editor& editor) {
    Console& console = editor.console;
    useNormalColour(editor);
    console.setScrollArea(1, 25);
    fillScreen(console);
    drawScreenFrame(console);

    drawDoubleBox(console, 7, 11, 19, 70, false);

    const std::string heading = headingText(editor.values);
    printLineAt(console, 4, centredColumn(heading.size()), heading);

    printLineAt(console, 10, 25, "A");
    printLineAt(console, 13, 25, "B");
    printLineAt(console, 16, 25, "C");
    useListColour(editor);
    printLineAt(console, 10, 30, "Modify/Create Main Menu");
    printLineAt(console, 13, 30, "Modify/Create Sub Menu");
    printLineAt(console, 16, 30, "Configure Program");
    useNormalColour(editor);
    printLineAt(console, 22, 25, "Press ESC to Return To Main Menu");
}

}  // namespace

Next ShowChoiceScreen(Editor& editor) {
    drawChoiceScreen(editor);
    for (;;) {
        const std::string key = nextKey(editor);
        if (key == key::Esc) {
            clearToPlainScreen(editor.console);
            return {Screen::Quit};
        }
        if (key == "A") return {Screen::MainMenu};
        if (key == "B") return {Screen::SubmenuChoice};
        if (key == "C") return {Screen::Settings};
    }
}

}  // namespace brindle::editor
