/*
 * Prints the warning at a fixed place, then lets the report line follow from the cursor, with
 * number, time and date printed in pieces.
 */
#include "shared/fatal_error_report.hpp"

#include <string>

#include "shared/screen_drawing.hpp"

namespace brindle {

void printFatalErrorReport(Console& console, int number) {
    console.setColour(31, 0);
    printLineAt(console, 1, 27, "* * * W A R N I N G * * *");
    console.setColour(7, 0);
    console.printText("Fatal Error #0" + std::to_string(number) + " Occured at ");
    console.printText(console.timeText());
    console.printText(" on ");
    console.printLine(console.dateText());
}

}  // namespace brindle
