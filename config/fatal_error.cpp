#include "config/editor_program.hpp"

namespace brindle {

void ShowEditorFatalError(Console& console, int number) {
    // Cleared in whatever colour was current when the error happened.
    console.clearScreen();
    console.setColour(31, 0);
    console.moveCursor(1, 27);
    console.printLine("* * * W A R N I N G * * *");
    console.setColour(7, 0);
    const char* message =
        number == 2 ? "Fatal Error #02 Occured at " : "Fatal Error #01 Occured at ";
    console.printText(message);
    console.printText(console.timeText());
    console.printText(" on ");
    console.printLine(console.dateText());
    console.flush();
}

}  // namespace brindle
