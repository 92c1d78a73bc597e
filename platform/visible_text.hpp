#pragma once
// Text from outside (a variable's value, a file name) repeated in a message: its control bytes
// shown visibly, so that a message never sends escape sequences to the user's terminal.
#include <string>
#include <string_view>

namespace brindle {

// Control characters as ^[ (ESC), ^? (DEL) and so on; a C1 control byte that stands alone,
// outside a UTF-8 sequence, as \x9b.
std::string visibleText(std::string_view text);

}  // namespace brindle
