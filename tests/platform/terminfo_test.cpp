// The terminal's description as read from this machine's terminfo entries and the locale: what
// each kind of terminal can do, which ones are refused, and how box characters reach it.
#include "platform/terminfo.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/charset.hpp"

namespace brindle {
namespace {

LocaleEncoding utf8Locale() {
    std::optional<LocaleEncoding> locale = LocaleEncoding::named("C.UTF-8");
    if (!locale) throw std::runtime_error("this machine has no C.UTF-8 locale");
    return std::move(*locale);
}

struct Abilities {
    const char* term;
    int colours;
    const char* cursorTo5And10;  // cup expanded for row 4, column 9 (counted from 0)
    const char* yellowText;      // setaf 3, "" without colours
};

class TerminalAbilities : public ::testing::TestWithParam<Abilities> {};

TEST_P(TerminalAbilities, ComeFromTheTerminfoEntry) {
    const Abilities& expected = GetParam();
    const TerminalDescription description =
        describeTerminal(expected.term, nullptr, LocaleEncoding::plain());
    ASSERT_TRUE(description.capabilities) << description.refusal;
    const TerminalCapabilities& caps = *description.capabilities;
    EXPECT_EQ(caps.colours, expected.colours);
    EXPECT_EQ(expand(caps.cursorAddress, 4, 9), expected.cursorTo5And10);
    EXPECT_EQ(caps.foreground.empty() ? "" : expand(caps.foreground, 3), expected.yellowText);
    // Without colours the texts and masked fields still need these to stay readable.
    EXPECT_FALSE(caps.bold.empty());
    EXPECT_FALSE(caps.reverse.empty());
    EXPECT_FALSE(caps.underline.empty());
    EXPECT_FALSE(caps.resetAttributes.empty());
    EXPECT_TRUE(description.notices.empty());
}

INSTANTIATE_TEST_SUITE_P(Entries, TerminalAbilities,
                         ::testing::Values(Abilities{"xterm-256color", 16, "\x1b[5;10H",
                                                     "\x1b[33m"},
                                           Abilities{"screen", 8, "\x1b[5;10H", "\x1b[33m"},
                                           Abilities{"linux", 8, "\x1b[5;10H", "\x1b[33m"},
                                           Abilities{"vt220", 0, "\x1b[5;10H", ""},
                                           Abilities{"vt100", 0, "\x1b[5;10H", ""}),
                         [](const ::testing::TestParamInfo<Abilities>& info) {
                             std::string name = info.param.term;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

TEST(DescribeTerminal, RefusesWhatCannotShowTheScreensInOneLine) {
    struct Case {
        const char* term;
        std::string refusal;
    };
    const Case cases[] = {
        {"dumb", "the terminal type \"dumb\" (TERM) cannot place its cursor, as full screens need"},
        {"no-such-terminal",
         "unknown terminal type \"no-such-terminal\" (TERM): it has no terminfo entry"},
        {nullptr, "TERM is not set: it must name the terminal's type (xterm-256color, linux ...)"},
        {"", "TERM is not set: it must name the terminal's type (xterm-256color, linux ...)"},
        // Repeated in the line, escape and OSC bytes would reach the user's terminal as such.
        {"x\x1b]0;pwned\x07\x9b"
         "2J",
         "unknown terminal type \"x^[]0;pwned^G\\x9b2J\" (TERM): it has no terminfo entry"},
    };
    for (const Case& c : cases) {
        const TerminalDescription description =
            describeTerminal(c.term, nullptr, LocaleEncoding::plain());
        EXPECT_FALSE(description.capabilities) << (c.term ? c.term : "(unset)");
        EXPECT_EQ(description.refusal, c.refusal);
    }
}

// How the double-line corner and line of the page (0xC9 and 0xCD) and one accented letter
// (0x82) go out, by terminal, locale and BRINDLE_CHARSET.
struct CharsetCase {
    const char* name;
    const char* term;
    bool utf8;
    const char* override;
    Glyph corner;
    Glyph line;
    Glyph letter;
    std::vector<std::string> notices;
};

class BoxCharacters : public ::testing::TestWithParam<CharsetCase> {};

TEST_P(BoxCharacters, FollowTheLocaleTheTerminalAndTheOverride) {
    const CharsetCase& c = GetParam();
    const LocaleEncoding locale = c.utf8 ? utf8Locale() : LocaleEncoding::plain();
    const TerminalDescription description = describeTerminal(c.term, c.override, locale);
    ASSERT_TRUE(description.capabilities) << description.refusal;
    const GlyphTable& glyphs = description.capabilities->glyphs;
    EXPECT_EQ(glyphs[0xC9], c.corner);
    EXPECT_EQ(glyphs[0xCD], c.line);
    EXPECT_EQ(glyphs[0x82], c.letter);
    EXPECT_EQ(glyphs['A'], (Glyph{"A", false}));
    EXPECT_EQ(description.notices, c.notices);
}

const Glyph UnicodeCorner{"\u2554", false};
const Glyph UnicodeLine{"\u2550", false};
const Glyph UnicodeLetter{"\u00e9", false};
// The line-drawing set has single lines only: double ones are shown as single.
const Glyph SetCorner{"l", true};
const Glyph SetLine{"q", true};
const Glyph PlainCorner{"+", false};
const Glyph PlainLine{"-", false};
const Glyph Unknown{"?", false};

INSTANTIATE_TEST_SUITE_P(
    Choices, BoxCharacters,
    ::testing::Values(
        CharsetCase{"utf8_locale",
                    "xterm-256color",
                    true,
                    nullptr,
                    UnicodeCorner,
                    UnicodeLine,
                    UnicodeLetter,
                    {}},
        CharsetCase{
            "plain_locale", "xterm-256color", false, nullptr, SetCorner, SetLine, Unknown, {}},
        CharsetCase{"plain_locale_linux", "linux", false, nullptr, SetCorner, SetLine, Unknown, {}},
        CharsetCase{
            "plain_locale_no_set", "sun", false, nullptr, PlainCorner, PlainLine, Unknown, {}},
        CharsetCase{
            "acs_override", "xterm-256color", true, "acs", SetCorner, SetLine, UnicodeLetter, {}},
        CharsetCase{"acs_override_no_set", "sun", true, "acs", PlainCorner, PlainLine, Unknown, {}},
        CharsetCase{
            "ascii_override", "xterm-256color", true, "ascii", PlainCorner, PlainLine, Unknown, {}},
        CharsetCase{
            "utf8_override", "vt220", false, "utf8", UnicodeCorner, UnicodeLine, UnicodeLetter, {}},
        CharsetCase{"unknown_override",
                    "xterm-256color",
                    false,
                    "fancy",
                    SetCorner,
                    SetLine,
                    Unknown,
                    {"BRINDLE_CHARSET=fancy is not one of utf8, acs, ascii: left to the "
                     "locale"}}),
    [](const ::testing::TestParamInfo<CharsetCase>& info) { return std::string(info.param.name); });

// Typed characters: a UTF-8 locale's letters become the page's bytes, one the page lacks is
// dropped; the plain C locale has no such letters at all.
TEST(TypedCharacters, AreReadInTheLocalesEncoding) {
    const LocaleEncoding utf8 = utf8Locale();
    struct Case {
        std::string bytes;
        KeyDecoding::Kind kind;
        std::string key;
        std::size_t consumed;
    };
    const Case cases[] = {
        {"\xc3\xa9", KeyDecoding::Kind::Key, "\x82", 2},      // é
        {"\xc3\xb1x", KeyDecoding::Kind::Key, "\xa4", 2},     // ñ, then x
        {"\xe2\x82\xac", KeyDecoding::Kind::Dropped, "", 3},  // € has no place on the page
        {"a", KeyDecoding::Kind::Key, "a", 1},
    };
    for (const Case& c : cases) {
        const KeyDecoding decoded = decodeTypedKey(c.bytes, false, utf8);
        EXPECT_EQ(decoded.kind, c.kind) << c.bytes;
        EXPECT_EQ(decoded.key, c.key) << c.bytes;
        EXPECT_EQ(decoded.consumed, c.consumed) << c.bytes;
    }
    const KeyDecoding plain = decodeTypedKey("\xc3\xa9", true, LocaleEncoding::plain());
    EXPECT_EQ(plain.kind, KeyDecoding::Kind::Dropped);
    EXPECT_EQ(plain.key, "");
}

}  // namespace
}  // namespace brindle
