#pragma once
// Reading UTF-8 one character at a time, for the code page conversions and the key decoder.
#include <cstddef>
#include <string>
#include <string_view>

namespace brindle {

struct Utf8Step {
    enum class Status {
        Complete,    // codePoint holds the character of the first `length` bytes
        Incomplete,  // the bytes so far begin a character that needs more of them
        Invalid,     // the first `length` bytes are no character and are to be skipped
    } status;
    char32_t codePoint;
    std::size_t length;
};

// The first character of the bytes. Overlong forms, surrogates and code points past
// U+10FFFF are invalid.
Utf8Step decodeUtf8(std::string_view bytes);

// The UTF-8 bytes of a code point.
std::string encodeUtf8(char32_t codePoint);

}  // namespace brindle
