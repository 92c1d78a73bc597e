/*
 * Checks the translation between code page 437 and UTF-8 in both directions. Each byte but NUL
 * must have a screen form of its own that leads back to it, a table of samples pins the glyphs
 * themselves, and text the page cannot hold must turn into question marks.
 */
#include "platform/cp437.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace brindle {
namespace {

// The counter is an int because an 8-bit one would wrap from 255 to 0 and never end the loop.
std::string allBytesFrom(int first) {
    std::string bytes;
    for (int byte = first; byte < 256; ++byte) bytes += static_cast<char>(byte);
    return bytes;
}

// NUL is left out because it shows as a blank, and a blank comes back as 0x20.
TEST(CodePage437, EveryByteButNulComesBackFromItsScreenForm) {
    for (int byte = 1; byte < 256; ++byte) {
        const std::string_view form = cp437ToUtf8(static_cast<std::uint8_t>(byte));
        EXPECT_EQ(cp437(form), std::string(1, static_cast<char>(byte))) << "byte " << byte;
    }
    const std::string bytes = allBytesFrom(1);
    // The whole run is translated at once as well, so forms of several bytes must be split
    // correctly when they stand side by side.
    EXPECT_EQ(cp437(cp437Text(bytes)), bytes);
}

TEST(CodePage437, NulShowsAsABlank) {
    EXPECT_EQ(cp437ToUtf8(0), " ");
    // The length of 3 is needed to carry the text past its NUL.
    EXPECT_EQ(cp437Text(std::string("a\0b", 3)), "a b");
}

TEST(CodePage437, EveryByteHasItsOwnScreenForm) {
    std::set<std::string> forms;
    for (int byte = 1; byte < 256; ++byte) {
        forms.insert(std::string(cp437ToUtf8(static_cast<std::uint8_t>(byte))));
    }
    // Two bytes with the same form would fall together in the set and make it smaller than 255.
    EXPECT_EQ(forms.size(), 255u);
}

struct Glyph {
    std::uint8_t byte;
    const char* utf8;
};

class Glyphs : public ::testing::TestWithParam<Glyph> {};

// Codes below 0x20 must give their picture and not act as control codes: 0x07 is a bullet, not a
// bell.
TEST_P(Glyphs, ShowAsOnThePcScreen) {
    EXPECT_EQ(cp437ToUtf8(GetParam().byte), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Glyphs,
    ::testing::Values(Glyph{0x01, "☺"}, Glyph{0x02, "☻"}, Glyph{0x03, "♥"}, Glyph{0x07, "•"},
                      Glyph{0x08, "◘"}, Glyph{0x0A, "◙"}, Glyph{0x0D, "♪"}, Glyph{0x10, "►"},
                      Glyph{0x13, "‼"}, Glyph{0x14, "¶"}, Glyph{0x15, "§"}, Glyph{0x1B, "←"},
                      Glyph{0x1C, "∟"}, Glyph{0x1F, "▼"}, Glyph{0x20, " "}, Glyph{0x41, "A"},
                      Glyph{0x7E, "~"}, Glyph{0x7F, "⌂"}, Glyph{0x80, "Ç"}, Glyph{0x81, "ü"},
                      Glyph{0x9B, "¢"}, Glyph{0x9E, "₧"}, Glyph{0x9F, "ƒ"}, Glyph{0xA8, "¿"},
                      Glyph{0xA9, "⌐"}, Glyph{0xB0, "░"}, Glyph{0xB3, "│"}, Glyph{0xB9, "╣"},
                      Glyph{0xBA, "║"}, Glyph{0xBB, "╗"}, Glyph{0xBC, "╝"}, Glyph{0xC4, "─"},
                      Glyph{0xC8, "╚"}, Glyph{0xC9, "╔"}, Glyph{0xCC, "╠"}, Glyph{0xCD, "═"},
                      Glyph{0xDB, "█"}, Glyph{0xDF, "▀"}, Glyph{0xE0, "α"}, Glyph{0xE1, "ß"},
                      Glyph{0xE6, "µ"}, Glyph{0xEA, "Ω"}, Glyph{0xF0, "≡"}, Glyph{0xF8, "°"},
                      Glyph{0xF9, "∙"}, Glyph{0xFA, "·"}, Glyph{0xFB, "√"}, Glyph{0xFC, "ⁿ"},
                      Glyph{0xFD, "²"}, Glyph{0xFE, "■"}, Glyph{0xFF, "\u00A0"}));

// More than one code point may lead to a byte: ß and β both give 0xE1, though that byte shows only
// as ß.
TEST(CodePage437, LooksUpCodePointsThePageHasAndNoOthers) {
    EXPECT_EQ(unicodeToCp437(U'A'), 0x41);
    EXPECT_EQ(unicodeToCp437(U'\u2554'), 0xC9);          // ╔
    EXPECT_EQ(unicodeToCp437(U'\u03B2'), 0xE1);          // β, drawn as ß on the page
    EXPECT_EQ(unicodeToCp437(U'\u03BC'), 0xE6);          // μ
    EXPECT_EQ(unicodeToCp437(U'\u20AC'), std::nullopt);  // €
    EXPECT_EQ(unicodeToCp437(U'\u00C0'), std::nullopt);  // À
    EXPECT_EQ(unicodeToCp437(U'\U0001F600'), std::nullopt);
}

// One character gives one question mark, however many bytes it has: € takes three in UTF-8.
TEST(CodePage437, TextWithCharactersThePageLacksGetsQuestionMarks) {
    EXPECT_EQ(cp437("╔═╗ café"), "\xC9\xCD\xBB caf\x82");
    EXPECT_EQ(cp437("5 €"), "5 ?");
    // The literal is split because the b would otherwise be read as a further digit of the hex
    // escape.
    EXPECT_EQ(cp437("a\xFF"
                    "b"),
              "a?b");                         // not UTF-8
    EXPECT_EQ(cp437("end\xE2\x95"), "end?");  // cut off
    EXPECT_EQ(cp437(""), "");
}

}  // namespace
}  // namespace brindle
