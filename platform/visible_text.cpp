/*
 * Copies a text byte by byte, replacing control bytes with printable notation and tracking whether
 * the bytes before opened a UTF-8 sequence.
 */
#include "platform/visible_text.hpp"

#include <cstdio>

namespace brindle {

namespace {

constexpr unsigned char Delete = 0x7f;
constexpr unsigned char CaretOffset = 0x40;

bool isUtf8Lead(unsigned char byte) {
    return byte >= 0xc0;
}
bool isContinuation(unsigned char byte) {
    return (byte & 0xc0) == 0x80;
}

}  // namespace

std::string visibleText(std::string_view text) {
    std::string shown;
    bool inSequence = false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == Delete) {
            shown += '^';
            // ESC becomes ^[, as 0x1b + 0x40 = 0x5b.
            shown += static_cast<char>(byte == Delete ? '?' : byte + CaretOffset);
        } else if (byte >= 0x80 && byte < 0xa0 && !inSequence) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            shown += hex;
        } else {
            shown += c;
        }
        // In 0xc3 0x9b the lead byte sets the flag, so 0x9b passes unchanged; after a plain letter
        // the same byte is written out in hex.
        inSequence = isUtf8Lead(byte) || (inSequence && isContinuation(byte));
    }
    return shown;
}

}  // namespace brindle
