#pragma once
#include "shared/console.hpp"

namespace brindle {

// Date at row 1, column 10 and the 12-hour time at row 1, column 60, in the current colour.
void DrawClockLine(Console& console);

}  // namespace brindle
