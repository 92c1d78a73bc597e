#include <exception>

#include "menu/menu_screens.hpp"
#include "platform/dos_files.hpp"
#include "shared/fatal_error_report.hpp"
#include "shared/launcher_contract.hpp"

namespace brindle::menu {

void ShowFatalError(Console& console, int number) {
    try {
        clearToPlainScreen(console);
        printFatalErrorReport(console, number);
        // Shown before the marker is written, so the message is there even when that fails.
        console.flush();
        writeTextFile(contract::ExitMarker, {contract::FatalExitMark}, FileLife::Passing);
    } catch (const std::exception&) {
        // Nothing is left to report it with: the program ends as it stands.
    }
}

}  // namespace brindle::menu
