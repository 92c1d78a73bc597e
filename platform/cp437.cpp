/*
 * Converts between code page 437 and Unicode, and reads and writes UTF-8 one character at a time.
 * Both directions come from the one Glyphs table: a byte indexes it directly, while a code point
 * is searched for in a sorted reverse table that also holds the aliases. The UTF-8 forms and the
 * reverse table are each built on first use and not changed afterwards. Whole texts are converted
 * by looping over the single-character functions, with '?' standing in for whatever cannot be read
 * or is not on the page.
 */
#include "platform/cp437.hpp"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "platform/utf8.hpp"

namespace brindle {
namespace {

// The screen form of every byte of the page, in byte order. 0x00 shows as a blank; the control
// range and 0x7F show their graphic forms, as on the PC screen.
constexpr std::array<char32_t, 256> Glyphs = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    U' ',      U'!',      U'"',      U'#',      U'$',      U'%',      U'&',      U'\'',
    U'(',      U')',      U'*',      U'+',      U',',      U'-',      U'.',      U'/',
    U'0',      U'1',      U'2',      U'3',      U'4',      U'5',      U'6',      U'7',
    U'8',      U'9',      U':',      U';',      U'<',      U'=',      U'>',      U'?',
    U'@',      U'A',      U'B',      U'C',      U'D',      U'E',      U'F',      U'G',
    U'H',      U'I',      U'J',      U'K',      U'L',      U'M',      U'N',      U'O',
    U'P',      U'Q',      U'R',      U'S',      U'T',      U'U',      U'V',      U'W',
    U'X',      U'Y',      U'Z',      U'[',      U'\\',     U']',      U'^',      U'_',
    U'`',      U'a',      U'b',      U'c',      U'd',      U'e',      U'f',      U'g',
    U'h',      U'i',      U'j',      U'k',      U'l',      U'm',      U'n',      U'o',
    U'p',      U'q',      U'r',      U's',      U't',      U'u',      U'v',      U'w',
    U'x',      U'y',      U'z',      U'{',      U'|',      U'}',      U'~',      U'\u2302',
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};

// Other code points that people type for a character of the page (the Greek forms that the
// page's symbols stand for, the mathematical ones that look the same).
constexpr std::pair<char32_t, std::uint8_t> Aliases[] = {
    {U'\u03B2', 0xE1},  // beta, drawn as sharp s on the page
    {U'\u03BC', 0xE6},  // mu
    {U'\u2126', 0xEA},  // ohm sign
    {U'\u2211', 0xE4},  // n-ary summation
    {U'\u2208', 0xEE},  // element of
    {U'\u03D5', 0xED},  // phi symbol
    {U'\u2205', 0xED},  // empty set
};

// The table is a static built on the first call, which is why cp437ToUtf8 can hand out views into
// it without copying.
const std::array<std::string, 256>& utf8Forms() {
    static const std::array<std::string, 256> forms = [] {
        std::array<std::string, 256> table;
        for (std::size_t byte = 0; byte < table.size(); ++byte)
            table[byte] = encodeUtf8(Glyphs[byte]);
        return table;
    }();
    return forms;
}

using ReverseEntry = std::pair<char32_t, std::uint8_t>;

// Code point -> byte, sorted by code point. Code points below 0x80 are the bytes themselves
// and are not in it.
const std::vector<ReverseEntry>& reverseTable() {
    static const std::vector<ReverseEntry> table = [] {
        std::vector<ReverseEntry> entries;
        for (std::size_t byte = 0; byte < Glyphs.size(); ++byte) {
            // The test is on the glyph, not the byte: 0x01 shows as U+263A and gets an entry,
            // while 0x41 and the blank of 0x00 do not. A space therefore always goes back to 0x20.
            if (Glyphs[byte] >= 0x80) entries.emplace_back(Glyphs[byte], byte);
        }
        for (const auto& alias : Aliases) entries.push_back(alias);
        // Pairs sort by code point first and byte second, the order that the binary search in
        // unicodeToCp437 relies on.
        std::sort(entries.begin(), entries.end());
        return entries;
    }();
    return table;
}

}  // namespace

std::string_view cp437ToUtf8(std::uint8_t byte) {
    return utf8Forms()[byte];
}

char32_t cp437ToUnicode(std::uint8_t byte) {
    return Glyphs[byte];
}

std::optional<std::uint8_t> unicodeToCp437(char32_t codePoint) {
    // Control codes stay themselves here, so U+000D gives 0x0D and line ends survive the
    // conversion, although the same byte is shown as U+266A in the other direction.
    if (codePoint < 0x80) return static_cast<std::uint8_t>(codePoint);
    const auto& table = reverseTable();
    // Byte 0 is the lowest second half a pair can have, so the search lands on the first entry of
    // the code point. If there is none it lands on the next higher entry or the end, hence the two
    // tests below.
    const auto found = std::lower_bound(table.begin(), table.end(), ReverseEntry{codePoint, 0});
    if (found == table.end() || found->first != codePoint) return std::nullopt;
    return found->second;
}

std::string cp437(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        const Utf8Step step = decodeUtf8(utf8.substr(at));
        // The text passed in is not empty, so every step covers at least one byte and the loop
        // moves on even over invalid input.
        at += step.length;
        if (step.status != Utf8Step::Status::Complete) {
            out += '?';
            // Incomplete means the text ended inside a character, so the whole tail counts as one
            // '?': "A" followed by E2 94 gives "A?".
            if (step.status == Utf8Step::Status::Incomplete) break;
            continue;
        }
        out += static_cast<char>(unicodeToCp437(step.codePoint).value_or('?'));
    }
    return out;
}

std::string cp437Text(std::string_view bytes) {
    std::string out;
    // Every glyph of the page lies below 0x10000 and so takes at most three bytes.
    out.reserve(bytes.size() * 3);
    for (const char byte : bytes) out += cp437ToUtf8(static_cast<std::uint8_t>(byte));
    return out;
}

// The lead byte carries the length mark and the top bits, and each further byte carries six bits
// under the mark 0x80. U+2502 takes the three-byte branch: 0xE0 | 2, 0x80 | 0x14 and 0x80 | 0x02
// give E2 94 82.
std::string encodeUtf8(char32_t codePoint) {
    std::string out;
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return out;
}

// Looks at the first character only; the length in the answer is how many bytes the caller may
// skip, whatever the status. It is 0 only for empty input.
Utf8Step decodeUtf8(std::string_view bytes) {
    if (bytes.empty()) return {Utf8Step::Status::Incomplete, 0, 0};
    const auto lead = static_cast<std::uint8_t>(bytes[0]);
    if (lead < 0x80) return {Utf8Step::Status::Complete, lead, 1};
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    // C0 and C1 are left out because they could only begin overlong forms of ASCII, and leads
    // above F4 because they would pass 0x10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, codePoint = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, codePoint = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, codePoint = lead & 0x07, smallest = 0x10000;
    } else {
        return {Utf8Step::Status::Invalid, 0, 1};  // a stray continuation byte or a bad lead
    }
    for (std::size_t index = 1; index < length; ++index) {
        if (index >= bytes.size()) return {Utf8Step::Status::Incomplete, 0, index};
        const auto next = static_cast<std::uint8_t>(bytes[index]);
        // The byte that broke the sequence is not counted, so reading resumes with it: E2 followed
        // by 'A' skips one byte and the 'A' is kept.
        if ((next & 0xC0) != 0x80) return {Utf8Step::Status::Invalid, 0, index};
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // Well-formed bytes can still spell a forbidden value: E0 80 80 gives 0, below the 0x800 that
    // needs three bytes, ED A0 80 gives the surrogate 0xD800, and F4 90 80 80 gives 0x110000.
    if (codePoint < smallest || codePoint > 0x10FFFF || surrogate) {
        return {Utf8Step::Status::Invalid, 0, length};
    }
    return {Utf8Step::Status::Complete, codePoint, length};
}

}  // namespace brindle
