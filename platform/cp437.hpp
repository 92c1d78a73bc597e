#pragma once
// Code page 437, the character set of every screen text and data file of the system.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brindle {

// The UTF-8 form of one code page 437 byte (all 256, the graphic forms of 0x01-0x1F and 0x7F
// included; 0x00 shows as a blank).
std::string_view cp437ToUtf8(std::uint8_t byte);
// The Unicode character of one code page 437 byte, as cp437ToUtf8 shows it.
char32_t cp437ToUnicode(std::uint8_t byte);
// The code page 437 byte of one Unicode code point, if the page has it.
std::optional<std::uint8_t> unicodeToCp437(char32_t codePoint);
// A whole UTF-8 text as code page 437 bytes; characters the page lacks become '?'.
// Used for the system's own screen texts, which are written in UTF-8 in the sources.
std::string cp437(std::string_view utf8);
// A code page 437 text as UTF-8.
std::string cp437Text(std::string_view bytes);

}  // namespace brindle
