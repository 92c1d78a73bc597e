#pragma once
// Text rules shared by every record and screen: spaces trimmed (0x20 only) and a-z upper-cased
// (nothing else changes, accented code page 437 letters included).
#include <string>
#include <string_view>

namespace brindle {

std::string trimSpaces(std::string_view text);
std::string upperCase(std::string_view text);
// Cut to width or padded with spaces to it.
std::string fitField(std::string_view text, std::size_t width);
bool isBlankField(std::string_view field);  // only spaces (an empty field counts as blank)
// Nearest integer, halves to the even neighbour (rows, columns, colours).
long roundHalfEven(double value);

}  // namespace brindle
