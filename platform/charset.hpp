#pragma once
// The characters a terminal is sent and reads back: the locale's encoding, and the form each
// code page 437 byte takes on a terminal that has no Unicode box characters.
#include <locale.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_decoder.hpp"
#include "platform/utf8.hpp"

namespace brindle {

// How box characters reach the terminal: Unicode (in a UTF-8 locale), the terminal's own
// line-drawing set (terminfo's acsc), or plain + - |.
enum class Charset { Unicode, LineDrawing, Ascii };

// The value of BRINDLE_CHARSET ("utf8", "acs" or "ascii"), if it is one of them.
std::optional<Charset> charsetNamed(std::string_view name);

// The locale's character encoding, kept apart from the process's own locale so that no other
// part of the program changes its behaviour with it.
class LocaleEncoding {
  public:
    // The locale the environment names (LC_ALL, LC_CTYPE, LANG), or nothing when this machine
    // does not have it. An empty name is the environment's choice.
    static std::optional<LocaleEncoding> named(const char* name);
    // The plain C locale: ASCII only.
    static LocaleEncoding plain();

    LocaleEncoding(LocaleEncoding&& other) noexcept;
    LocaleEncoding& operator=(LocaleEncoding&& other) noexcept;
    LocaleEncoding(const LocaleEncoding&) = delete;
    LocaleEncoding& operator=(const LocaleEncoding&) = delete;
    ~LocaleEncoding();

    bool isUtf8() const { return utf8_; }
    // The bytes of one character in this encoding, if it has the character.
    std::optional<std::string> encode(char32_t character) const;
    // The first character of bytes in this encoding (the UTF-8 reader's answers).
    Utf8Step decode(std::string_view bytes) const;

  private:
    explicit LocaleEncoding(locale_t locale);
    locale_t locale_;
    bool utf8_ = false;
};

// The bytes of one code page 437 character on the terminal, and whether they are to be sent
// in the terminal's line-drawing mode.
struct Glyph {
    std::string bytes;
    bool lineDrawing = false;
    bool operator==(const Glyph&) const = default;
};
// One glyph for each of the 256 bytes. On the heap: the table is handed along from terminfo to
// the renderer at start-up, and copies of it on the stack would stay in the process's memory.
using GlyphTable = std::vector<Glyph>;
inline constexpr std::size_t GlyphCount = 256;

// What every code page 437 byte looks like with the charset. acsc is the terminal's pairs of
// (VT100 line-drawing character, character it sends for it); text outside the box characters
// goes out in the locale's encoding where it has the character.
GlyphTable glyphTable(Charset charset, std::string_view acsc, const LocaleEncoding& locale);

// The first key of the bytes a terminal sent (see decodeKey), its characters read in the
// locale's encoding and turned into code page 437; one the page lacks is dropped.
KeyDecoding decodeTypedKey(std::string_view bytes, bool timedOut, const LocaleEncoding& locale);

}  // namespace brindle
