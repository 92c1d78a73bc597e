/*
 * Asks on rows 22 and 23 for a selection letter, then for a password, and stores the password in
 * that selection's main menu record. An empty answer to either question ends the dialogue with
 * nothing written; a first character outside A to Z shows an error instead.
 */
#include "config/editor_frame.hpp"
#include "config/selection_slots.hpp"
#include "shared/clock_line.hpp"
#include "shared/text.hpp"

namespace brindle::editor {

namespace {

void blankRow(Console& console, int row) {
    // From column 2, 78 blanks reach column 79, so column 1 and column 80 keep what they show.
    printLineAt(console, row, 2, blanks(78));
}

// "ERROR" for three seconds, with the clock line kept running meanwhile.
void showError(Editor& editor) {
    Console& console = editor.console;
    blankRow(console, 22);
    blankRow(console, 23);
    printLineAt(console, 23, 38, "ERROR");
    console.flush();
    console.waitSeconds(3, [&editor] {
        if (!editor.values.clockShown()) return;
        DrawClockLine(editor.console);
        editor.console.flush();
    });
}

}  // namespace

void AskSelectionPassword(Editor& editor) {
    Console& console = editor.console;
    blankRow(console, 22);
    blankRow(console, 23);
    printLineAt(console, 23, 15, "Which Selection To Add A Password To: [ ]");
    console.moveCursor(23, 54);
    const std::string answer = console.readLine();
    blankRow(console, 23);
    if (answer.empty()) return;
    const char letter = upperCase(answer.substr(0, 1))[0];
    if (letter < 'A' || letter > 'Z') {
        showError(editor);
        return;
    }

    // Records count from 1: B, or b upper-cased above, gives 2.
    const long n = letter - 'A' + 1;
    RecordFile& file = *editor.mainMenu;
    SelectionRecord record = readSlot(file, n);
    printLineAt(console, 23, 15, "Please Enter A Password For This Selection: [               ]");
    console.moveCursor(23, 60);
    // Echoed as the blanks of the field: the password is never shown.
    const std::string password = console.readLine(' ');
    if (password.empty()) return;
    // A lone ~ clears the stored password, since an empty answer already means no change.
    setFieldText(record, SelectionField::Password, password == "~" ? "" : password);
    writeSlot(file, n, record);
}

}  // namespace brindle::editor
