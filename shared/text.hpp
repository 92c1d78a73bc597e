#pragma once
// Text rules shared by every record and screen: spaces trimmed (0x20 only) and a-z upper-cased
// (upperCase, the one DOS rule of platform/dos_names.hpp).
#include <string>
#include <string_view>

#include "platform/dos_names.hpp"

namespace brindle {

std::string trimSpaces(std::string_view text);
// Cut to width or padded with spaces to it.
std::string fitField(std::string_view text, std::size_t width);
bool isBlankField(std::string_view field);  // only spaces (an empty field counts as blank)
// Nearest integer, halves to the even neighbour (rows, columns, colours).
long roundHalfEven(double value);

}  // namespace brindle
