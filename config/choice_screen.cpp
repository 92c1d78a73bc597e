/*
 * Paints a boxed list of three jobs and waits for A, B, C or Esc, which becomes the Next that the
 * editor's main loop runs. Drawing and click areas read the same table, so a moved entry stays
 * clickable, but a new letter also needs its own test in ShowChoiceScreen.
 */
#include <string_view>

#include "config/editor_frame.hpp"
#include "shared/text.hpp"

namespace brindle::editor {

namespace {

struct Choice {
    int row;
    const char* letter;
    const char* text;
};
constexpr Choice Choices[] = {
    {10, "A", "Modify/Create Main Menu"},
    {13, "B", "Modify/Create Sub Menu"},
    {16, "C", "Configure Program"},
};
constexpr int LetterColumn = 25;
constexpr int TextColumn = 30;

// A click on a choice, from its letter to the end of its text, is its letter.
ClickMap choiceClicks() {
    ClickMap clicks;
    for (const Choice& choice : Choices) {
        // For A the width is 30 + 23 - 25 = 28, so columns 25 to 52 react, the gap between letter
        // and text included.
        const int width =
            TextColumn + static_cast<int>(std::string_view(choice.text).size()) - LetterColumn;
        clicks.add(choice.row, LetterColumn, width, choice.letter);
    }
    return clicks;
}

void drawChoiceScreen(Editor& editor) {
    Console& console = editor.console;
    useNormalColour(editor);
    console.setScrollArea(1, 25);
    fillScreen(console);
    drawScreenFrame(console);

    drawDoubleBox(console, 7, 11, 19, 70, false);

    const std::string heading = headingText(editor.values);
    printLineAt(console, 4, centredColumn(heading.size()), heading);

    // Two passes over the table, so the colour changes only once between the letters and the
    // texts.
    for (const Choice& choice : Choices)
        printLineAt(console, choice.row, LetterColumn, choice.letter);
    useListColour(editor);
    for (const Choice& choice : Choices) printLineAt(console, choice.row, TextColumn, choice.text);
    useNormalColour(editor);
    printLineAt(console, 22, 25, "Press ESC to Return To Main Menu");
}

}  // namespace

Next ShowChoiceScreen(Editor& editor) {
    drawChoiceScreen(editor);
    const ScreenClicks clicks(editor.console, choiceClicks());
    for (;;) {
        const std::string key = nextKey(editor);
        if (key == key::Esc) {
            clearToPlainScreen(editor.console);
            return {Screen::Quit};
        }
        // Other keys fall through, and the loop polls again without redrawing.
        if (key == "A") return {Screen::MainMenu};
        if (key == "B") return {Screen::SubmenuChoice};
        if (key == "C") return {Screen::Settings};
    }
}

}  // namespace brindle::editor
