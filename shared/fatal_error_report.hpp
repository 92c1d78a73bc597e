#pragma once
// The lines of the fatal error screen that the menu and the editor share.
#include "shared/console.hpp"

namespace brindle {

// The blinking warning in row 1 and, below it in white on black, "Fatal Error #0n Occured at "
// with the time and the date. Draws over whatever the screen holds; the caller clears first.
void printFatalErrorReport(Console& console, int number);

}  // namespace brindle
