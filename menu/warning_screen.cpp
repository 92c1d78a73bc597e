#include "menu/menu_screens.hpp"
#include "platform/cp437.hpp"

namespace brindle::menu {

void DrawWarningScreen(MenuSession& session) {
    Console& console = session.console;
    session.useTextColour();
    console.clearScreen();
    for (int row = 7; row <= 17; ++row) {
        printLineAt(console, row, 10, std::string(1, box::Vertical));
        printLineAt(console, row, 70, std::string(1, box::Vertical));
    }
    const std::string line = Console::repeatChar(59, box::Horizontal);
    printLineAt(console, 6, 10, std::string(1, box::TopLeft));
    printLineAt(console, 6, 11, line);
    printLineAt(console, 6, 70, std::string(1, box::TopRight));
    printLineAt(console, 18, 10, std::string(1, box::BottomLeft));
    printLineAt(console, 18, 11, line);
    printLineAt(console, 18, 70, std::string(1, box::BottomRight));
    console.setColour(31, 4);
    printLineAt(console, 7, 27, " * * * W A R N I N G * * * ");
    session.useTextColour();
}

bool AskGatePassword(MenuSession& session, const GatePrompt& prompt, int attempts,
                     const std::string& password) {
    Console& console = session.console;
    for (; attempts > 0; --attempts) {
        for (const PlacedText& text : prompt.lines) {
            printLineAt(console, text.row, text.column, cp437(text.text));
        }
        console.moveCursor(prompt.fieldRow, prompt.fieldColumn);
        if (passwordMatches(console.readLine(box::Fill), password)) return true;
    }
    return false;
}

}  // namespace brindle::menu
