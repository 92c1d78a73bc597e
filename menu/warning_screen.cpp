/*
 * Draws the framed warning and runs the password prompt on it, asking until guessMatches accepts a
 * guess or the attempts run out.
 */
#include "menu/menu_screens.hpp"
#include "platform/cp437.hpp"

namespace brindle::menu {

void DrawWarningScreen(GateSession& session) {
    Console& console = session.console;
    session.useTextColour();
    console.clearScreen();
    drawDoubleBox(console, 6, 10, 18, 70, false);
    console.setColour(31, 4);
    printLineAt(console, 7, 27, " * * * W A R N I N G * * * ");
    session.useTextColour();
}

bool AskGatePassword(GateSession& session, const GatePrompt& prompt, int attempts,
                     const std::string& password) {
    Console& console = session.console;
    // With attempts at zero or below nothing is asked and the answer is false.
    for (; attempts > 0; --attempts) {
        // Printed anew for each attempt, so a field among the lines covers the previous guess.
        for (const PlacedText& text : prompt.lines) {
            printLineAt(console, text.row, text.column, cp437(text.text));
        }
        const std::string typed = readPassword(console, prompt.fieldRow, prompt.fieldColumn);
        if (guessMatches(session, prompt.gate, typed, password)) return true;
    }
    return false;
}

}  // namespace brindle::menu
