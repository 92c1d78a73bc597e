#include <algorithm>
#include <optional>

#include "config/editor_frame.hpp"
#include "config/selection_slots.hpp"
#include "shared/text.hpp"

namespace brindle::editor {

namespace {

constexpr int OwnLineRow = 8;  // line A: the selection's own record in MENU.MNU
constexpr int DescriptionColumn = 8;
constexpr int DriveColumn = 33;
constexpr int DirectoryColumn = 35;
constexpr int FileNameColumn = 55;
constexpr int LineLetterColumn = 6;
constexpr int FileNameWidth = 23;  // the blanks that clear the file name before its input
constexpr int LineEnd = FileNameColumn + FileNameWidth - 1;  // the file name field ends a line

void drawTitles(Editor& editor) {
    printLineAt(editor.console, 2, 31, headingText(editor.values));
    printLineAt(editor.console, 3, 29, "Create Modify Sub Menu");
}

// The listing shows drive, directory and file name upper-cased, whatever case is stored.
void printSelectionLine(Editor& editor, int row, const SelectionRecord& record) {
    Console& console = editor.console;
    useListColour(editor);
    printLineAt(console, row, DescriptionColumn, fieldText(record, SelectionField::Description));
    printLineAt(console, row, DriveColumn, upperCase(fieldText(record, SelectionField::Drive)));
    printLineAt(console, row, DirectoryColumn,
                upperCase(fieldText(record, SelectionField::Directory)));
    printLineAt(console, row, FileNameColumn,
                upperCase(fieldText(record, SelectionField::FileName)));
}

// Lists line A and the entries; returns the trimmed description of line A.
std::string refreshLines(Editor& editor, int selection) {
    const SelectionRecord own = readSlot(*editor.mainMenu, selection);
    printSelectionLine(editor, OwnLineRow, own);
    RecordFile submenu = RecordFile::openForUpdate(submenuFileName(slotLetter(selection)));
    // The screen has lines for twelve entries; a longer file shows its first twelve.
    const long count = std::min<long>(selectionCount(submenu), SubmenuEntries);
    for (long k = 1; k <= count; ++k)
        printSelectionLine(editor, OwnLineRow + static_cast<int>(k), readSelection(submenu, k));
    submenu.close();
    return fieldText(own, SelectionField::Description);
}

void drawSubmenuScreen(Editor& editor) {
    Console& console = editor.console;
    drawFramedScreen(editor);
    drawSeparator(console, 4);
    drawTitles(editor);
    printLineAt(console, 6, 10, "Program Description  Drive    Directory           File Name");
    printLineAt(console, 7, 8,
                "------------------------ - ------------------- -----------------------");
    for (int line = 0; line < 1 + SubmenuEntries; ++line)
        printLineAt(console, OwnLineRow + line, LineLetterColumn,
                    std::string(1, slotLetter(line + 1)) + ")");
    drawSeparator(console, 21);
    printLineAt(console, 22, 35, "ESC to exit");
}

// A click on a line, from its letter to the end of its file name field, is its letter.
ClickMap lineClicks() {
    ClickMap clicks;
    for (int line = 0; line < 1 + SubmenuEntries; ++line) {
        clicks.add(OwnLineRow + line, LineLetterColumn, LineEnd - LineLetterColumn + 1,
                   std::string(1, slotLetter(line + 1)));
    }
    return clicks;
}

struct Answers {
    std::string description;
    std::string drive;
    std::string directory;
    std::string fileName;
};

std::string readAnswer(Console& console, int row, int column, int width) {
    printLineAt(console, row, column, blanks(width));
    console.moveCursor(row, column);
    return console.readLine();
}

// descriptionShown: printed again at once when the description answer is empty.
Answers readAnswers(Editor& editor, int row, const std::optional<std::string>& descriptionShown) {
    Console& console = editor.console;
    Answers answers;
    answers.description = readAnswer(console, row, DescriptionColumn, 24);
    if (answers.description.empty() && descriptionShown)
        printLineAt(console, row, DescriptionColumn, *descriptionShown);
    answers.drive = readAnswer(console, row, DriveColumn, 2);
    answers.directory = readAnswer(console, row, DirectoryColumn, 19);
    answers.fileName = readAnswer(console, row, FileNameColumn, FileNameWidth);
    return answers;
}

// A directory always begins with a backslash; one put in front leaves room for 39 characters.
std::string directoryText(const std::string& answer) {
    if (answer.front() == '\\') return answer;
    return ("\\" + answer).substr(0, 39);
}

// Every answer that is not empty replaces its field; line A stores its drive and directory in
// upper case, the entries keep theirs as typed. The command line always keeps its case: a host
// program's arguments mean something else in another case.
void applyAnswers(SelectionRecord& record, const Answers& answers, bool upperCased) {
    auto stored = [upperCased](const std::string& text) {
        return upperCased ? upperCase(text) : text;
    };
    if (!answers.description.empty())
        setFieldText(record, SelectionField::Description, answers.description);
    if (!answers.drive.empty())
        setFieldText(record, SelectionField::Drive, stored(answers.drive.substr(0, 1)));
    if (!answers.directory.empty())
        setFieldText(record, SelectionField::Directory, directoryText(stored(answers.directory)));
    if (!answers.fileName.empty()) setFieldText(record, SelectionField::FileName, answers.fileName);
}

void editOwnLine(Editor& editor, int selection, const std::string& keptDescription) {
    const Answers answers = readAnswers(editor, OwnLineRow, keptDescription);
    SelectionRecord record = readSlot(*editor.mainMenu, selection);
    applyAnswers(record, answers, true);
    // Without a file name nothing is written, whatever else was typed.
    if (!answers.fileName.empty()) writeSlot(*editor.mainMenu, selection, record);
}

void editEntry(Editor& editor, int selection, int entry) {
    RecordFile submenu = RecordFile::openForUpdate(submenuFileName(slotLetter(selection)));
    SelectionRecord record = readSlot(submenu, entry);
    const Answers answers = readAnswers(editor, OwnLineRow + entry, std::nullopt);
    setFieldText(record, SelectionField::Letter, std::string(1, slotLetter(entry)));
    applyAnswers(record, answers, false);
    if (!answers.fileName.empty()) writeSlot(submenu, entry, record);
    submenu.close();
}

}  // namespace

Next ShowSubmenuChoice(Editor& editor) {
    Console& console = editor.console;
    DrawSelectionListScreen(editor);
    drawTitles(editor);
    printLineAt(console, 23, 29, "Which Sub To Edit? [ ]");
    console.setColour(editor.values.Foreground1 + 16, editor.values.Background);
    printLineAt(console, 23, 49, "_");
    useNormalColour(editor);
    ListMainMenuDescriptions(editor);
    const ScreenClicks clicks(console, SelectionSlotClicks());
    for (;;) {
        const std::string key = nextKey(editor);
        if (key == key::Esc) return {Screen::Choice};
        if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z')
            return {Screen::Submenu, key[0] - 'A' + 1};
    }
}

Next ShowSubmenuScreen(Editor& editor, int selection) {
    drawSubmenuScreen(editor);
    const ScreenClicks clicks(editor.console, lineClicks());
    std::string keptDescription = refreshLines(editor, selection);
    for (;;) {
        const std::string key = nextKey(editor);
        if (key == key::Esc) return {Screen::SubmenuChoice};
        if (key == "A") {
            editOwnLine(editor, selection, keptDescription);
            keptDescription = refreshLines(editor, selection);
        } else if (key.size() == 1 && key[0] >= 'B' && key[0] <= 'M') {
            editEntry(editor, selection, key[0] - 'A');
            return {Screen::Submenu, selection};
        }
    }
}

}  // namespace brindle::editor
