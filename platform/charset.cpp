/*
 * Decides what the terminal is sent for each byte of code page 437, and turns typed bytes back
 * into that page. glyphTable works out the glyphs in advance, straight as UTF-8 for Unicode and
 * through glyphOf for the other charsets, where a question mark is the last resort. LocaleEncoding
 * owns the C library locale used in both directions, but holds none for UTF-8. InLocale switches
 * the thread to that locale around each library call.
 */
#include "platform/charset.hpp"

#include <langinfo.h>

#include <climits>
#include <cstring>
#include <cwchar>
#include <utility>

#include "platform/cp437.hpp"

namespace brindle {
namespace {

// The arms of a box character: which of its sides a line leaves by.
enum Arm : unsigned { Up = 1, Down = 2, Left = 4, Right = 8 };

// The arms of the box characters 0xB3-0xDA of the page, single and double lines alike.
constexpr unsigned BoxArms[] = {
    Up | Down,                 // B3 │
    Up | Down | Left,          // B4 ┤
    Up | Down | Left,          // B5 ╡
    Up | Down | Left,          // B6 ╢
    Down | Left,               // B7 ╖
    Down | Left,               // B8 ╕
    Up | Down | Left,          // B9 ╣
    Up | Down,                 // BA ║
    Down | Left,               // BB ╗
    Up | Left,                 // BC ╝
    Up | Left,                 // BD ╜
    Up | Left,                 // BE ╛
    Down | Left,               // BF ┐
    Up | Right,                // C0 └
    Up | Left | Right,         // C1 ┴
    Down | Left | Right,       // C2 ┬
    Up | Down | Right,         // C3 ├
    Left | Right,              // C4 ─
    Up | Down | Left | Right,  // C5 ┼
    Up | Down | Right,         // C6 ╞
    Up | Down | Right,         // C7 ╟
    Up | Right,                // C8 ╚
    Down | Right,              // C9 ╔
    Up | Left | Right,         // CA ╩
    Down | Left | Right,       // CB ╦
    Up | Down | Right,         // CC ╠
    Left | Right,              // CD ═
    Up | Down | Left | Right,  // CE ╬
    Up | Left | Right,         // CF ╧
    Up | Left | Right,         // D0 ╨
    Down | Left | Right,       // D1 ╤
    Down | Left | Right,       // D2 ╥
    Up | Right,                // D3 ╙
    Up | Right,                // D4 ╘
    Down | Right,              // D5 ╒
    Down | Right,              // D6 ╓
    Up | Down | Left | Right,  // D7 ╫
    Up | Down | Left | Right,  // D8 ╪
    Up | Left,                 // D9 ┘
    Down | Right,              // DA ┌
};
// BoxArms has one entry for each byte from here to LastBox, without gaps, so the index is the byte
// less FirstBox: 0xC9 is entry 22, Down | Right.
constexpr std::uint8_t FirstBox = 0xB3;
constexpr std::uint8_t LastBox = 0xDA;

// The VT100 line-drawing character of each shape of arms.
char lineDrawingOf(unsigned arms) {
    switch (arms) {
        case Up | Down:
            return 'x';
        case Left | Right:
            return 'q';
        case Down | Right:
            return 'l';
        case Down | Left:
            return 'k';
        case Up | Right:
            return 'm';
        case Up | Left:
            return 'j';
        case Up | Down | Right:
            return 't';
        case Up | Down | Left:
            return 'u';
        case Down | Left | Right:
            return 'w';
        case Up | Left | Right:
            return 'v';
        // The only shape in BoxArms not named above is the crossing with all four arms.
        default:
            return 'n';
    }
}

char asciiOf(unsigned arms) {
    if (arms == (Up | Down)) return '|';
    if (arms == (Left | Right)) return '-';
    // Corners, tees and crossings all come out as a plus.
    return '+';
}

// Other characters of the page that the line-drawing set has, and their plain forms.
struct Symbol {
    std::uint8_t byte;
    char lineDrawing;  // 0: the set has no such character
    char ascii;
};
constexpr Symbol Symbols[] = {
    {0xB0, 'a', '#'}, {0xB1, 'a', '#'}, {0xB2, 'a', '#'}, {0xDB, '0', '#'}, {0xDC, 0, '#'},
    {0xDD, 0, '#'},   {0xDE, 0, '#'},   {0xDF, 0, '#'},   {0xFE, 0, '#'},   {0xFA, '~', '.'},
    {0xF9, '~', '.'}, {0x07, '~', '*'}, {0xF8, 'f', 'o'}, {0xF1, 'g', '?'}, {0xF3, 'y', '?'},
    {0xF2, 'z', '?'}, {0xE3, '{', '?'}, {0x9C, '}', '?'}, {0x04, '`', '*'}, {0x18, '-', '^'},
    {0x1E, '-', '^'}, {0x19, '.', 'v'}, {0x1F, '.', 'v'}, {0x1A, '+', '>'}, {0x10, '+', '>'},
    {0x1B, ',', '<'}, {0x11, ',', '<'}, {0xFF, 0, ' '},
};

const Symbol* symbolOf(std::uint8_t byte) {
    for (const Symbol& symbol : Symbols) {
        if (symbol.byte == byte) return &symbol;
    }
    return nullptr;
}

// The character the terminal sends for a VT100 line-drawing character, if it has one.
std::optional<char> terminalLineDrawing(std::string_view acsc, char vt100) {
    // acsc is a list of pairs, the VT100 character and then what this terminal wants for it: in
    // qDx3, looking for x gives 3. The bound leaves out a lone character at the end.
    for (std::size_t at = 0; at + 1 < acsc.size(); at += 2) {
        if (acsc[at] == vt100) return acsc[at + 1];
    }
    return std::nullopt;
}

Glyph lineDrawingGlyph(std::string_view acsc, char vt100, char ascii, Charset charset) {
    // The plain form is used for any other charset, for a symbol without a line-drawing character,
    // and when acsc has no pair for it.
    if (charset == Charset::LineDrawing && vt100 != 0) {
        if (const auto sent = terminalLineDrawing(acsc, vt100))
            return {std::string(1, *sent), true};
    }
    return {std::string(1, ascii), false};
}

Glyph glyphOf(std::uint8_t byte, Charset charset, std::string_view acsc,
              const LocaleEncoding& locale) {
    const char32_t character = cp437ToUnicode(byte);
    // The character is tested, not the byte: low bytes such as 0x18 can stand for pictures beyond
    // ASCII, which need the steps below.
    if (character < 0x80) return {std::string(1, static_cast<char>(character)), false};
    if (byte >= FirstBox && byte <= LastBox) {
        const unsigned arms = BoxArms[byte - FirstBox];
        return lineDrawingGlyph(acsc, lineDrawingOf(arms), asciiOf(arms), charset);
    }
    // Ascii skips the locale, so an accented letter such as 0x82, which Symbols does not list,
    // ends as a question mark.
    if (charset != Charset::Ascii) {
        if (auto bytes = locale.encode(character)) return {std::move(*bytes), false};
    }
    if (const Symbol* symbol = symbolOf(byte)) {
        return lineDrawingGlyph(acsc, symbol->lineDrawing, symbol->ascii, charset);
    }
    return {"?", false};
}

// Runs the C library's multibyte conversions in the given locale, for this thread only.
class InLocale {
  public:
    explicit InLocale(locale_t locale) : previous_(::uselocale(locale)) {}
    // Puts the thread's former locale back on every way out of the scope. The locale given must
    // not be freed before this runs.
    ~InLocale() { ::uselocale(previous_); }
    InLocale(const InLocale&) = delete;
    InLocale& operator=(const InLocale&) = delete;

  private:
    locale_t previous_;
};

}  // namespace

std::optional<Charset> charsetNamed(std::string_view name) {
    if (name == "utf8") return Charset::Unicode;
    if (name == "acs") return Charset::LineDrawing;
    if (name == "ascii") return Charset::Ascii;
    return std::nullopt;
}

std::optional<LocaleEncoding> LocaleEncoding::named(const char* name) {
    const locale_t locale = ::newlocale(LC_CTYPE_MASK, name, locale_t{});
    if (locale == locale_t{}) return std::nullopt;
    return LocaleEncoding(locale);
}

// If even this locale cannot be made, the object holds none: encode then gives nothing and decode
// calls each byte invalid.
LocaleEncoding LocaleEncoding::plain() {
    return LocaleEncoding(::newlocale(LC_CTYPE_MASK, "C", locale_t{}));
}

LocaleEncoding::LocaleEncoding(locale_t locale) : locale_(locale) {
    // Asked in the locale rather than of it: a program linked with the C library in it gets the
    // plain locale's answer from nl_langinfo_l.
    if (locale_ != locale_t{}) {
        // The block ends before the freelocale below, so the thread is no longer using the locale
        // when it is freed.
        InLocale in(locale_);
        utf8_ = std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0;
    }
    // UTF-8 is read and written here: the C library's tables for it would stay in memory.
    if (utf8_) ::freelocale(std::exchange(locale_, locale_t{}));
}

// The other object gives up its locale, so that only one of the two frees it.
LocaleEncoding::LocaleEncoding(LocaleEncoding&& other) noexcept
    : locale_(std::exchange(other.locale_, locale_t{})), utf8_(other.utf8_) {}

LocaleEncoding& LocaleEncoding::operator=(LocaleEncoding&& other) noexcept {
    // Assigned to itself, the object would free its locale and then keep the freed handle.
    if (this != &other) {
        if (locale_ != locale_t{}) ::freelocale(locale_);
        locale_ = std::exchange(other.locale_, locale_t{});
        utf8_ = other.utf8_;
    }
    return *this;
}

LocaleEncoding::~LocaleEncoding() {
    if (locale_ != locale_t{}) ::freelocale(locale_);
}

std::optional<std::string> LocaleEncoding::encode(char32_t character) const {
    if (utf8_) return encodeUtf8(character);
    if (locale_ == locale_t{}) return std::nullopt;
    InLocale in(locale_);
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    const std::size_t length = std::wcrtomb(bytes, static_cast<wchar_t>(character), &state);
    // The locale has no such character; glyphOf then turns to Symbols.
    if (length == static_cast<std::size_t>(-1) || length == 0) return std::nullopt;
    return std::string(bytes, length);
}

Utf8Step LocaleEncoding::decode(std::string_view bytes) const {
    if (bytes.empty()) return {Utf8Step::Status::Incomplete, 0, 0};
    if (utf8_) return decodeUtf8(bytes);
    if (locale_ == locale_t{}) return {Utf8Step::Status::Invalid, 0, 1};
    InLocale in(locale_);
    wchar_t character = 0;
    std::mbstate_t state{};
    const std::size_t length = std::mbrtowc(&character, bytes.data(), bytes.size(), &state);
    // The bytes so far are a valid beginning, so the caller may wait for more.
    if (length == static_cast<std::size_t>(-2)) {
        return {Utf8Step::Status::Incomplete, 0, bytes.size()};
    }
    // Only one byte is given up, so that decoding can start again at the next.
    if (length == static_cast<std::size_t>(-1)) return {Utf8Step::Status::Invalid, 0, 1};
    // mbrtowc returns 0 for the null character, which still takes up one byte; a length of 0 would
    // not move the caller on.
    return {Utf8Step::Status::Complete, static_cast<char32_t>(character), length == 0 ? 1 : length};
}

GlyphTable glyphTable(Charset charset, std::string_view acsc, const LocaleEncoding& locale) {
    GlyphTable table(GlyphCount);
    for (std::size_t byte = 0; byte < table.size(); ++byte) {
        const auto code = static_cast<std::uint8_t>(byte);
        table[byte] = charset == Charset::Unicode ? Glyph{std::string(cp437ToUtf8(code)), false}
                                                  : glyphOf(code, charset, acsc, locale);
    }
    return table;
}

KeyDecoding decodeTypedKey(std::string_view bytes, bool timedOut, const LocaleEncoding& locale) {
    // decodeKey takes everything that starts with an ASCII byte, escape sequences included, and
    // all input in UTF-8. Only a high first byte in another encoding is decoded here.
    const bool plainByte = bytes.empty() || static_cast<unsigned char>(bytes[0]) < 0x80;
    if (plainByte || locale.isUtf8()) return decodeKey(bytes, timedOut);
    const Utf8Step step = locale.decode(bytes);
    switch (step.status) {
        case Utf8Step::Status::Incomplete:
            // Half a character is kept until the time runs out and then dropped whole.
            if (!timedOut) return {KeyDecoding::Kind::Partial, "", 0};
            return {KeyDecoding::Kind::Dropped, "", bytes.size()};
        case Utf8Step::Status::Invalid:
            return {KeyDecoding::Kind::Dropped, "", step.length};
        case Utf8Step::Status::Complete:
            break;
    }
    // In ISO 8859-1, for example, the typed byte 0xE9 is decoded to U+00E9, which is 0x82 in the
    // page. A character the page lacks is dropped at its full length.
    const auto byte = unicodeToCp437(step.codePoint);
    if (!byte) return {KeyDecoding::Kind::Dropped, "", step.length};
    return {KeyDecoding::Kind::Key, std::string(1, static_cast<char>(*byte)), step.length};
}

}  // namespace brindle
