#include <array>
#include <string_view>

#include "config/editor_frame.hpp"
#include "shared/text.hpp"

namespace brindle::editor {

namespace {

using Values = ConfigurationValues;

enum class Input {
    Line,                   // empty keeps the value
    Password,               // masked; empty removes the password
    FirstCharacterUpper,    // the first character, upper-cased; empty keeps the value
    FirstCharacterAsTyped,  // the first character as typed; empty keeps the value
    ClearedLine,            // the old value is blanked first; empty keeps the value
};

struct TextSetting {
    char key;
    int row;
    std::string_view label;
    int column;
    std::string Values::*field;
    Input input;
    bool closingBracket;  // the "]" at column 77
    // Held in its own case (a host command line) but shown upper-cased, as loaded values are.
    bool shownUpperCased = false;
};

constexpr std::array<TextSetting, 9> textSettings{{
    {'A', 3, "Menu Title ........ [", 31, &Values::MenuTitle, Input::Line, true},
    {'B', 4, "Menu Greeting ................ [", 42, &Values::MenuGreeting, Input::Line, true},
    {'C', 6, "Execute on Exit To DOS ............ [", 47, &Values::ExitCommand, Input::Line, true,
     true},
    {'D', 7, "Password for Exit To DOS ............................. [", 66, &Values::ExitPassword,
     Input::Password, true},
    {'E', 8, "Password for Configuration ........................... [", 66,
     &Values::ConfigPassword, Input::Password, true},
    {'F', 9, "Password for Start Up ................................ [", 66,
     &Values::StartupPassword, Input::Password, true},
    {'J', 15, "                       Date & Time [ ]", 46, &Values::ShowDateTime,
     Input::FirstCharacterUpper, false},
    {'M', 19, "Brindlemoore is located on drive [ ]", 44, &Values::HomeDrive,
     Input::FirstCharacterAsTyped, false},
    {'N', 20, "In the directory [", 28, &Values::HomeDirectory, Input::ClearedLine, true},
}};

struct ColourSetting {
    char key;
    int row;
    std::string_view label;
    double Values::*first;   // at column 26
    double Values::*second;  // at column 46
    int secondBlanks;        // blanked from column 45 before the second answer
    bool redrawsAll;         // a new background needs the whole screen drawn again
};

constexpr std::array<ColourSetting, 2> colourSettings{{
    {'K', 16, "Foreground #1         Foreground #2     ", &Values::Foreground1,
     &Values::Foreground2, 4, false},
    {'L', 17, "Foreground #3         BackGround        ", &Values::Foreground3, &Values::Background,
     5, true},
}};

constexpr int LabelColumn = 10;
constexpr int KeyColumn = 5;

void drawLabels(Editor& editor) {
    useListColour(editor);
    for (const TextSetting& setting : textSettings)
        printLineAt(editor.console, setting.row, LabelColumn, setting.label);
    for (const ColourSetting& setting : colourSettings)
        printLineAt(editor.console, setting.row, LabelColumn, setting.label);
}

void drawValues(Editor& editor) {
    useNormalColour(editor);
    Console& console = editor.console;
    for (const TextSetting& setting : textSettings) {
        const std::string& value = editor.values.*setting.field;
        // A password shows only as the blanks of its field, never a character of it.
        std::string shown = value;
        if (setting.input == Input::Password) shown = blanks(static_cast<int>(value.size()));
        if (setting.shownUpperCased) shown = upperCase(value);
        printLineAt(console, setting.row, setting.column, shown);
    }
    for (const ColourSetting& setting : colourSettings) {
        console.moveCursor(setting.row, 26);
        console.printNumber(editor.values.*setting.first);
        console.moveCursor(setting.row, 46);
        console.printNumber(editor.values.*setting.second);
    }
}

void drawKeyLetters(Editor& editor) {
    useNormalColour(editor);
    for (const TextSetting& setting : textSettings)
        printLineAt(editor.console, setting.row, KeyColumn, std::string(1, setting.key));
    for (const ColourSetting& setting : colourSettings)
        printLineAt(editor.console, setting.row, KeyColumn, std::string(1, setting.key));
}

void drawPartial(Editor& editor) {
    Console& console = editor.console;
    drawLabels(editor);
    drawValues(editor);
    drawKeyLetters(editor);
    useListColour(editor);
    for (const TextSetting& setting : textSettings)
        if (setting.closingBracket) printLineAt(console, setting.row, 77, "]");
    drawSeparator(console, 22);
    useNormalColour(editor);
    printLineAt(console, 23, 10, "CTRL-S to Save");
    printLineAt(console, 23, 60, "ESC to Abort");
}

void drawFull(Editor& editor) {
    Console& console = editor.console;
    console.clearScreen();
    useListColour(editor);
    fillScreen(console);
    drawScreenFrame(console);
    useNormalColour(editor);
    drawClockIfShown(editor);
    drawPartial(editor);
}

// The colour changes only for an answer from 1 to 15 once rounded: Enter alone (0), 0 itself,
// negative answers and 16 or more keep it, and none can reach the screen as a colour it refuses.
void applyColourRule(double& colour, double answer) {
    if (answer > 0 && answer < 16 && roundHalfEven(answer) <= 15) colour = answer;
}

void editText(Editor& editor, const TextSetting& setting) {
    Console& console = editor.console;
    std::string& value = editor.values.*setting.field;
    if (setting.input == Input::ClearedLine)
        printLineAt(console, setting.row, setting.column, blanks(30));
    console.moveCursor(setting.row, setting.column);
    if (setting.input == Input::Password) {
        value = console.readLine(' ');
        return;
    }
    const std::string answer = console.readLine();
    if (answer.empty()) return;
    switch (setting.input) {
        case Input::FirstCharacterUpper:
            value = upperCase(answer.substr(0, 1));
            break;
        case Input::FirstCharacterAsTyped:
            value = answer.substr(0, 1);
            break;
        default:
            value = answer;
            break;
    }
}

void editColours(Editor& editor, const ColourSetting& setting) {
    Console& console = editor.console;
    printLineAt(console, setting.row, 25, blanks(4));
    console.moveCursor(setting.row, 26);
    applyColourRule(editor.values.*setting.first, console.readNumber());
    printLineAt(console, setting.row, 45, blanks(setting.secondBlanks));
    console.moveCursor(setting.row, 47);
    applyColourRule(editor.values.*setting.second, console.readNumber());
}

enum class Redraw { None, Partial, Full };

// Which screen follows the key (Esc aside), or none while the settings screen goes on.
std::optional<Next> actOnKey(Editor& editor, const std::string& key, Redraw& redraw) {
    if (key == key::CtrlS) return Next{Screen::Save};
    if (key.size() != 1) return std::nullopt;
    for (const TextSetting& setting : textSettings) {
        if (key[0] != setting.key) continue;
        editText(editor, setting);
        // The password and text lines stay as echoed; the others are drawn again.
        const bool echoedOnly = setting.input == Input::Line || setting.input == Input::Password;
        if (!echoedOnly) redraw = Redraw::Partial;
        return std::nullopt;
    }
    for (const ColourSetting& setting : colourSettings) {
        if (key[0] != setting.key) continue;
        editColours(editor, setting);
        redraw = setting.redrawsAll ? Redraw::Full : Redraw::Partial;
    }
    return std::nullopt;
}

}  // namespace

Next ShowSettingsScreen(Editor& editor) {
    // "ESC to Abort" gives up what was typed on this visit: a later visit or save never sees it.
    const ConfigurationValues onEntry = editor.values;
    Redraw redraw = Redraw::Full;
    for (;;) {
        if (redraw == Redraw::Full) drawFull(editor);
        if (redraw == Redraw::Partial) drawPartial(editor);
        redraw = Redraw::None;
        const std::string key = nextKey(editor);
        if (key == key::Esc) {
            editor.values = onEntry;
            return {Screen::Choice};
        }
        if (auto next = actOnKey(editor, key, redraw)) return *next;
    }
}

}  // namespace brindle::editor
