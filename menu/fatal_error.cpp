#include <exception>
#include <string>

#include "menu/menu_screens.hpp"
#include "platform/dos_files.hpp"
#include "shared/launcher_contract.hpp"

namespace brindle::menu {

namespace {

std::string fatalMessage(int number) {
    return "Fatal Error #0" + std::to_string(number) + " Occured at ";
}

}  // namespace

void ShowFatalError(Console& console, int number) {
    try {
        console.setColour(7, 0);
        console.clearScreen();
        console.setColour(31, 0);
        printLineAt(console, 1, 27, "* * * W A R N I N G * * *");
        console.setColour(7, 0);
        console.printText(fatalMessage(number));
        console.printText(console.timeText());
        console.printText(" on ");
        console.printLine(console.dateText());
        // Shown before the marker is written, so the message is there even when that fails.
        console.flush();
        writeTextFile(contract::ExitMarker, {contract::FatalExitMark});
    } catch (const std::exception&) {
        // Nothing is left to report it with: the program ends as it stands.
    }
}

}  // namespace brindle::menu
