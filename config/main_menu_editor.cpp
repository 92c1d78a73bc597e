/*
 * Shows the main menu selections in two columns and edits their descriptions in MENU.MNU.
 * ShowMainMenuEditor draws the fixed parts once, then lists the descriptions, waits for a key and
 * acts on it, until Esc or Ctrl-S names another screen. An edit goes straight to the file and the
 * next refresh reads the list back from it, so no copy has to be kept in step. slotOf places the
 * slots for drawing, typing and clicks alike.
 */
#include <algorithm>

#include "config/editor_frame.hpp"
#include "config/selection_slots.hpp"
#include "shared/run_command.hpp"
#include "shared/selection.hpp"
#include "shared/text.hpp"

namespace brindle::editor {

namespace {

constexpr int FirstSlotRow = 8;
constexpr int SlotsPerColumn = 13;
constexpr int DescriptionWidth = 30;  // the blanks that clear a slot's description

struct Slot {
    int row;
    int letterColumn;
    int descriptionColumn;
};

// A to M down the left column, N to Z down the right one, both from row 8.
Slot slotOf(int n) {
    // C (3) lands on row 3 + 8 - 1 = 10 at column 10, N (14) on row 14 - 13 + 8 - 1 = 8 at column
    // 45.
    if (n <= SlotsPerColumn) return {n + FirstSlotRow - 1, 10, 13};
    return {n - SlotsPerColumn + FirstSlotRow - 1, 45, 48};
}

RecordFile& mainMenuFile(Editor& editor) {
    // RunStartup must have opened the file before this; dereferencing an empty optional is
    // undefined.
    return *editor.mainMenu;
}

void refresh(Editor& editor) {
    Console& console = editor.console;
    useNormalColour(editor);
    printLineAt(console, 23, 2, blanks(78));
    printLineAt(console, 23, 16, "CTRL-S Sub-Menu   CTRL-P Password    ESC To Exit");
    ListMainMenuDescriptions(editor);
}

void resetSubmenu(Console& console, char letter) {
    const std::string extension(1, letter);
    // For C, submenu.C is deleted and then made anew from the template, so its old entries are
    // gone.
    runCommand(console, "del submenu." + extension + " >NUL");
    runCommand(console,
               std::string("copy ") + SubmenuTemplateName + " submenu." + extension + " >NUL");
}

void editSelection(Editor& editor, int n) {
    Console& console = editor.console;
    const Slot slot = slotOf(n);
    console.moveCursor(slot.row, slot.descriptionColumn);
    const std::string answer = console.readLine();
    // An empty answer leaves the record untouched; clearing a selection takes "~".
    if (answer.empty()) return;

    const char letter = slotLetter(n);
    // Read first, so that the fields not set below are written back as they were.
    SelectionRecord record = readSlot(mainMenuFile(editor), n);
    setFieldText(record, SelectionField::Description, answer);
    setFieldText(record, SelectionField::Letter, std::string(1, letter));
    if (answer == "~") {
        record = blankSelection(letter);
        resetSubmenu(console, letter);
    }
    writeSlot(mainMenuFile(editor), n, record);
}

}  // namespace

void DrawSelectionListScreen(Editor& editor) {
    Console& console = editor.console;
    drawFramedScreen(editor);
    const std::string underline = Console::repeatChar(20, box::SingleHorizontal);
    for (int column : {13, 48}) {
        printLineAt(console, 6, column + 2, "Menu Description");
        printLineAt(console, 7, column, underline);
    }
    for (int n = 1; n <= MainMenuSelections; ++n) {
        const Slot slot = slotOf(n);
        printLineAt(console, slot.row, slot.letterColumn, std::string(1, slotLetter(n)) + ")");
    }
    drawSeparator(console, 21);
    drawSeparator(console, 4);
}

void ListMainMenuDescriptions(Editor& editor) {
    Console& console = editor.console;
    for (int row = FirstSlotRow; row < FirstSlotRow + SlotsPerColumn; ++row) {
        printLineAt(console, row, 13, blanks(DescriptionWidth));
        printLineAt(console, row, 48, blanks(DescriptionWidth));
    }
    RecordFile& file = mainMenuFile(editor);
    // With fewer records than slots the remaining slots stay blank; records past the last slot are
    // not read.
    const long count = std::min<long>(selectionCount(file), MainMenuSelections);
    for (int n = 1; n <= count; ++n) {
        useListColour(editor);
        const std::string description =
            fieldText(readSelection(file, n), SelectionField::Description);
        if (description.empty()) continue;
        const Slot slot = slotOf(n);
        printLineAt(console, slot.row, slot.descriptionColumn, description);
    }
}

ClickMap SelectionSlotClicks() {
    ClickMap clicks;
    for (int n = 1; n <= MainMenuSelections; ++n) {
        const Slot slot = slotOf(n);
        // Both columns give 33, from 13 + 30 - 10 and 48 + 30 - 45, so columns 10 to 42 and 45 to
        // 77 react.
        const int width = slot.descriptionColumn + DescriptionWidth - slot.letterColumn;
        clicks.add(slot.row, slot.letterColumn, width, std::string(1, slotLetter(n)));
    }
    return clicks;
}

Next ShowMainMenuEditor(Editor& editor) {
    DrawSelectionListScreen(editor);
    const ScreenClicks clicks(editor.console, SelectionSlotClicks());
    printLineAt(editor.console, 2, 31, headingText(editor.values));
    printLineAt(editor.console, 3, 28, "Create Modify  Main Menu");
    for (;;) {
        refresh(editor);
        // A key without a meaning here stays in this inner loop, so the list is read and drawn
        // again only after an edit or the password dialog.
        for (bool acted = false; !acted;) {
            const std::string key = nextKey(editor);
            if (key == key::Esc) return {Screen::Choice};
            if (key == key::CtrlS) return {Screen::SubmenuChoice};
            if (key == key::CtrlP) {
                AskSelectionPassword(editor);
                acted = true;
            } else if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') {
                // 'C' gives 3, the slot number counted from 1 that slotOf expects.
                editSelection(editor, key[0] - 'A' + 1);
                acted = true;
            }
        }
    }
}

}  // namespace brindle::editor
