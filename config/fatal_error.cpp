#include "config/editor_program.hpp"
#include "shared/fatal_error_report.hpp"

namespace brindle {

void ShowEditorFatalError(Console& console, int number) {
    // Cleared in whatever colour was current when the error happened.
    console.clearScreen();
    printFatalErrorReport(console, number);
    console.flush();
}

}  // namespace brindle
