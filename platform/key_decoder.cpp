#include "platform/key_decoder.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "platform/cp437.hpp"
#include "platform/keys.hpp"
#include "platform/utf8.hpp"

namespace brindle {
namespace {

constexpr char Escape = '\x1b';
// The last row or column that a click's key text can name.
constexpr int LastClickCell = 255;

// The extended keys of the PC keyboard that terminals send as escape sequences.
enum class Named {
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PageUp,
    PageDown,
    Insert,
    Delete,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    BackTab,
};

// PC scan codes of each key alone and with Shift, Ctrl or Alt held.
struct ScanCodes {
    int plain, shift, ctrl, alt;
};

constexpr std::array<ScanCodes, 23> ScanTable = {{
    {72, 72, 141, 152},    // Up
    {80, 80, 145, 160},    // Down
    {75, 75, 115, 155},    // Left
    {77, 77, 116, 157},    // Right
    {71, 71, 119, 151},    // Home
    {79, 79, 117, 159},    // End
    {73, 73, 132, 153},    // PageUp
    {81, 81, 118, 161},    // PageDown
    {82, 82, 146, 162},    // Insert
    {83, 83, 147, 163},    // Delete
    {59, 84, 94, 104},     // F1
    {60, 85, 95, 105},     // F2
    {61, 86, 96, 106},     // F3
    {62, 87, 97, 107},     // F4
    {63, 88, 98, 108},     // F5
    {64, 89, 99, 109},     // F6
    {65, 90, 100, 110},    // F7
    {66, 91, 101, 111},    // F8
    {67, 92, 102, 112},    // F9
    {68, 93, 103, 113},    // F10
    {133, 135, 137, 139},  // F11
    {134, 136, 138, 140},  // F12
    {15, 15, 15, 15},      // BackTab (Shift-Tab)
}};
static_assert(ScanTable.size() == static_cast<std::size_t>(Named::BackTab) + 1);

// Modifier bits of the xterm parameter (value - 1).
constexpr int ShiftBit = 1, AltBit = 2, CtrlBit = 4, MetaBit = 8;

template <typename Key>
struct ByFinal {
    char final;
    Key key;
};

// CSI and SS3 sequences told by their final byte: ESC [ A, ESC [ 1;5D, ESC O P ...
constexpr ByFinal<Named> LetterKeys[] = {
    {'A', Named::Up},   {'B', Named::Down}, {'C', Named::Right},   {'D', Named::Left},
    {'H', Named::Home}, {'F', Named::End},  {'P', Named::F1},      {'Q', Named::F2},
    {'R', Named::F3},   {'S', Named::F4},   {'Z', Named::BackTab},
};

// VT220 sequences ESC [ n ~ (with xterm modifiers ESC [ n ; m ~).
struct ByNumber {
    int number;
    Named key;
};
constexpr ByNumber TildeKeys[] = {
    {1, Named::Home},   {2, Named::Insert},   {3, Named::Delete}, {4, Named::End},
    {5, Named::PageUp}, {6, Named::PageDown}, {7, Named::Home},   {8, Named::End},
    {11, Named::F1},    {12, Named::F2},      {13, Named::F3},    {14, Named::F4},
    {15, Named::F5},    {17, Named::F6},      {18, Named::F7},    {19, Named::F8},
    {20, Named::F9},    {21, Named::F10},     {23, Named::F11},   {24, Named::F12},
};

// rxvt ends the VT220 sequences with a byte that tells the modifiers.
constexpr ByFinal<int> TildeFinals[] = {
    {'~', 0},
    {'$', ShiftBit},
    {'^', CtrlBit},
    {'@', CtrlBit | ShiftBit},
};

// rxvt: ESC [ a-d are Shift with an arrow, ESC O a-d Ctrl with an arrow.
constexpr ByFinal<Named> RxvtArrows[] = {
    {'a', Named::Up},
    {'b', Named::Down},
    {'c', Named::Right},
    {'d', Named::Left},
};

// Linux console: ESC [ [ A to ESC [ [ E are F1 to F5.
constexpr ByFinal<Named> LinuxFunctionKeys[] = {
    {'A', Named::F1}, {'B', Named::F2}, {'C', Named::F3}, {'D', Named::F4}, {'E', Named::F5},
};

// The keypad in application mode (SS3) sends its own sequences for its characters.
constexpr ByFinal<char> KeypadKeys[] = {
    {'M', '\r'}, {'j', '*'}, {'k', '+'}, {'l', ','}, {'m', '-'}, {'n', '.'},
    {'o', '/'},  {'p', '0'}, {'q', '1'}, {'r', '2'}, {'s', '3'}, {'t', '4'},
    {'u', '5'},  {'v', '6'}, {'w', '7'}, {'x', '8'}, {'y', '9'}, {'X', '='},
};

// Alt with a key: the terminal sends ESC and the key; the PC gives the key's scan code. Each
// row lists keys whose scan codes follow one another from `first`.
struct AltRow {
    std::string_view keys;
    int first;
};
constexpr AltRow AltRows[] = {
    {"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}, {"1234567890", 120},
    {"-=", 130},        {"\x7f", 14},      {"\x08", 14},
};

// Control bytes that the PC keyboard gives differently from the terminal.
struct ControlKey {
    char byte;
    std::string_view key;
};
constexpr ControlKey ControlKeys[] = {
    {'\x7f', "\x08"},                       // Backspace
    {'\n', "\r"},                           // Enter as line feed
    {'\0', std::string_view("\0\x03", 2)},  // Ctrl-@ / Ctrl-Space
};

// Mouse reports, in the two encodings that normal tracking (mode 1000) uses: SGR (mode 1006),
// ESC [ < code ; column ; row and M for a press or m for a release; and without SGR, X10's
// ESC [ M and three bytes, each its value + 32.
constexpr char SgrMouseIntroducer = '<';
constexpr char X10MouseIntroducer = 'M';
constexpr std::size_t X10MouseLength = 6;
constexpr int X10Offset = 32;
// Whether the button was released.
constexpr ByFinal<bool> SgrMouseFinals[] = {{'M', false}, {'m', true}};

// The bits of the button code: which button, and the reports that are no button change.
constexpr int ButtonBits = 3, LeftButton = 0, X10Release = 3;
constexpr int ModifierBits = 4 | 8 | 16, MotionBit = 32, WheelBit = 64, ExtraButtonBit = 128;

template <typename Key, std::size_t N>
std::optional<Key> lookUp(const ByFinal<Key> (&table)[N], char final) {
    for (const auto& entry : table) {
        if (entry.final == final) return entry.key;
    }
    return std::nullopt;
}

std::optional<Named> tildeKey(int number) {
    for (const auto& entry : TildeKeys) {
        if (entry.number == number) return entry.key;
    }
    return std::nullopt;
}

std::optional<int> altScanCode(char byte) {
    const char lower = (byte >= 'A' && byte <= 'Z') ? static_cast<char>(byte - 'A' + 'a') : byte;
    for (const auto& row : AltRows) {
        const auto at = row.keys.find(lower);
        if (at != std::string_view::npos) return row.first + static_cast<int>(at);
    }
    return std::nullopt;
}

std::string namedKey(Named key, int modifiers) {
    const ScanCodes& codes = ScanTable[static_cast<std::size_t>(key)];
    if (modifiers & CtrlBit) return key::extended(codes.ctrl);
    if (modifiers & (AltBit | MetaBit)) return key::extended(codes.alt);
    if (modifiers & ShiftBit) return key::extended(codes.shift);
    return key::extended(codes.plain);
}

// xterm sends the modifiers as a parameter: 1 + Shift 1, Alt 2, Ctrl 4, Meta 8.
int modifierBits(int parameter) {
    return parameter > 1 ? parameter - 1 : 0;
}

KeyDecoding keyOf(std::string key, std::size_t consumed) {
    return {KeyDecoding::Kind::Key, std::move(key), consumed};
}
KeyDecoding dropped(std::size_t consumed) {
    return {KeyDecoding::Kind::Dropped, {}, consumed};
}
KeyDecoding partial() {
    return {KeyDecoding::Kind::Partial, {}, 0};
}
KeyDecoding mouse(MouseReport::Action action, int column, int row, std::size_t consumed) {
    KeyDecoding decoding{KeyDecoding::Kind::Mouse, {}, consumed};
    decoding.mouse = {action, row, column};
    return decoding;
}

// Shift, Alt and Ctrl held with a button do not change what it is.
bool isLeftButtonChange(int code) {
    return (code & ~ModifierBits & ~ButtonBits) == 0 && (code & ButtonBits) == LeftButton;
}

// The numeric parameters of a sequence ("1;5" -> 1, 5; "" -> none). Private forms (<, =, >,
// ?, :) are no key.
std::optional<std::vector<int>> parameters(std::string_view text) {
    std::vector<int> values;
    if (text.empty()) return values;
    values.push_back(0);
    for (const char c : text) {
        if (c == ';') {
            values.push_back(0);
        } else if (c >= '0' && c <= '9') {
            if (values.back() < 10000) values.back() = values.back() * 10 + (c - '0');
        } else {
            return std::nullopt;
        }
    }
    return values;
}

int parameterOr(const std::vector<int>& values, std::size_t index, int fallback) {
    return index < values.size() && values[index] != 0 ? values[index] : fallback;
}

// The modifiers of a sequence that ends in a letter: ESC [ 1;5D, and the older ESC [ 5D and
// ESC O 5D.
int letterModifiers(const std::vector<int>& values) {
    if (values.size() >= 2) return modifierBits(values[1]);
    return values.empty() ? 0 : modifierBits(values[0]);
}

std::optional<std::string> csiKey(const std::vector<int>& values, char final) {
    if (const auto implied = lookUp(TildeFinals, final)) {
        const auto key = tildeKey(parameterOr(values, 0, 0));
        if (!key) return std::nullopt;
        return namedKey(*key, *implied | modifierBits(parameterOr(values, 1, 1)));
    }
    if (const auto key = lookUp(LetterKeys, final)) return namedKey(*key, letterModifiers(values));
    if (const auto key = lookUp(RxvtArrows, final)) return namedKey(*key, ShiftBit);
    return std::nullopt;
}

std::optional<std::string> ss3Key(const std::vector<int>& values, char final) {
    if (const auto key = lookUp(LetterKeys, final)) return namedKey(*key, letterModifiers(values));
    if (const auto key = lookUp(RxvtArrows, final)) return namedKey(*key, CtrlBit);
    if (const auto character = lookUp(KeypadKeys, final)) return std::string(1, *character);
    return std::nullopt;
}

bool isParameterByte(char c) {
    return c >= 0x30 && c <= 0x3F;
}
bool isIntermediateByte(char c) {
    return c >= 0x20 && c <= 0x2F && c != '$';
}
bool isFinalByte(char c) {
    return (c >= 0x40 && c <= 0x7E) || c == '$';
}

// ESC [ < code ; column ; row and M or m, the parameters and the final byte given apart. A
// report of another form is broken and means nothing.
KeyDecoding decodeSgrMouse(std::string_view parameterText, char final, std::size_t consumed) {
    const auto values = parameters(parameterText);
    const auto released = lookUp(SgrMouseFinals, final);
    if (!values || !released || values->size() != 3) return dropped(consumed);
    const int code = (*values)[0], column = (*values)[1], row = (*values)[2];
    if (column < 1 || row < 1) return dropped(consumed);
    if (!isLeftButtonChange(code)) return mouse(MouseReport::Action::Other, column, row, consumed);
    const auto action = *released ? MouseReport::Action::Release : MouseReport::Action::LeftPress;
    return mouse(action, column, row, consumed);
}

// ESC [ M and three bytes: code, column and row, each its value + 32. A byte below 32 cannot
// be one of them and breaks the report off.
KeyDecoding decodeX10Mouse(std::string_view bytes, bool timedOut) {
    const std::size_t present = std::min(bytes.size(), X10MouseLength);
    for (std::size_t at = 3; at < present; ++at) {
        if (static_cast<unsigned char>(bytes[at]) < X10Offset) return dropped(at);
    }
    if (bytes.size() < X10MouseLength) return timedOut ? dropped(bytes.size()) : partial();
    const auto value = [&](std::size_t at) {
        return static_cast<unsigned char>(bytes[at]) - X10Offset;
    };
    const int code = value(3), column = value(4), row = value(5);
    if (column < 1 || row < 1) return dropped(X10MouseLength);
    MouseReport::Action action = MouseReport::Action::Other;
    if ((code & (MotionBit | WheelBit | ExtraButtonBit)) == 0) {
        if ((code & ButtonBits) == X10Release) action = MouseReport::Action::Release;
        if ((code & ButtonBits) == LeftButton) action = MouseReport::Action::LeftPress;
    }
    return mouse(action, column, row, X10MouseLength);
}

// ESC and an introducer byte that turned out to be all there is: Alt with that key when the
// PC has such a key, else Esc alone (the byte after it is then read as a key of its own).
KeyDecoding escapeAndByte(char byte) {
    if (const auto scan = altScanCode(byte)) return keyOf(key::extended(*scan), 2);
    return keyOf(key::Esc, 1);
}

// ESC [ ... and ESC O ...: parameters, intermediates, one final byte.
KeyDecoding decodeSequence(std::string_view bytes, bool timedOut) {
    const char introducer = bytes[1];
    if (introducer == '[' && bytes.size() > 2 && bytes[2] == '[') {
        if (bytes.size() == 3) return timedOut ? dropped(3) : partial();
        if (const auto key = lookUp(LinuxFunctionKeys, bytes[3]))
            return keyOf(namedKey(*key, 0), 4);
        return isFinalByte(bytes[3]) ? dropped(4) : dropped(3);
    }
    if (introducer == '[' && bytes.size() > 2 && bytes[2] == X10MouseIntroducer)
        return decodeX10Mouse(bytes, timedOut);
    std::size_t at = 2;
    while (at < bytes.size() && isParameterByte(bytes[at])) ++at;
    const std::size_t parametersEnd = at;
    while (at < bytes.size() && isIntermediateByte(bytes[at])) ++at;
    if (at == bytes.size()) {
        if (at >= LongestKeySequence) {
            KeyDecoding overlong = dropped(at);
            overlong.sequenceGoesOn = true;
            return overlong;
        }
        if (!timedOut) return partial();
        return at == 2 ? escapeAndByte(introducer) : dropped(at);
    }
    const char final = bytes[at];
    // A byte that cannot end a sequence (a control byte, a new ESC) breaks it off.
    if (!isFinalByte(final)) return dropped(at);
    const std::size_t consumed = at + 1;
    if (consumed > LongestKeySequence) return dropped(consumed);
    if (parametersEnd != at) return dropped(consumed);  // intermediates: no key sends them
    if (introducer == '[' && parametersEnd > 2 && bytes[2] == SgrMouseIntroducer)
        return decodeSgrMouse(bytes.substr(3, parametersEnd - 3), final, consumed);
    const auto values = parameters(bytes.substr(2, parametersEnd - 2));
    if (!values) return dropped(consumed);
    const auto key = introducer == '[' ? csiKey(*values, final) : ss3Key(*values, final);
    return key ? keyOf(*key, consumed) : dropped(consumed);
}

KeyDecoding decodeEscape(std::string_view bytes, bool timedOut) {
    if (bytes.size() == 1) return timedOut ? keyOf(key::Esc, 1) : partial();
    const char second = bytes[1];
    if (second == '[' || second == 'O') return decodeSequence(bytes, timedOut);
    return escapeAndByte(second);
}

KeyDecoding decodeCharacter(std::string_view bytes, bool timedOut) {
    const Utf8Step step = decodeUtf8(bytes);
    switch (step.status) {
        case Utf8Step::Status::Incomplete:
            return timedOut ? dropped(bytes.size()) : partial();
        case Utf8Step::Status::Invalid:
            return dropped(step.length);
        case Utf8Step::Status::Complete:
            break;
    }
    const auto byte = unicodeToCp437(step.codePoint);
    if (!byte) return dropped(step.length);
    return keyOf(std::string(1, static_cast<char>(*byte)), step.length);
}

}  // namespace

KeyDecoding decodeKey(std::string_view bytes, bool timedOut) {
    if (bytes.empty()) return partial();
    const char lead = bytes[0];
    if (lead == Escape) return decodeEscape(bytes, timedOut);
    if (static_cast<unsigned char>(lead) >= 0x80) return decodeCharacter(bytes, timedOut);
    for (const auto& control : ControlKeys) {
        if (control.byte == lead) return keyOf(std::string(control.key), 1);
    }
    return keyOf(std::string(1, lead), 1);
}

[[gnu::hot]] std::optional<std::string> KeyReader::next(bool timedOut) {
    for (;;) {
        if (skipping_ && !skipRestOfSequence()) {
            // Nothing more came: whatever follows later is a key of its own.
            if (timedOut) skipping_ = false;
            return std::nullopt;
        }
        if (pending_.empty()) return std::nullopt;
        KeyDecoding decoding = decoder_(pending_, timedOut);
        if (decoding.kind == KeyDecoding::Kind::Partial) return std::nullopt;
        pending_.erase(0, decoding.consumed);
        skipping_ = decoding.sequenceGoesOn;
        if (decoding.kind == KeyDecoding::Kind::Key) return std::move(decoding.key);
        if (decoding.kind == KeyDecoding::Kind::Mouse) {
            if (auto click = clickOf(decoding.mouse)) return click;
        }
    }
}

std::optional<std::string> KeyReader::clickOf(const MouseReport& report) {
    // A click needs the press and the release on one cell; anything between cancels it.
    const std::optional<MouseReport> press = std::exchange(leftPress_, std::nullopt);
    switch (report.action) {
        case MouseReport::Action::LeftPress:
            leftPress_ = report;
            return std::nullopt;
        case MouseReport::Action::Release:
            break;
        case MouseReport::Action::Other:
            return std::nullopt;
    }
    if (!press || press->row != report.row || press->column != report.column) return std::nullopt;
    // A cell this far out lies on no screen.
    if (report.row > LastClickCell || report.column > LastClickCell) return std::nullopt;
    return key::click(report.row, report.column);
}

bool KeyReader::skipRestOfSequence() {
    std::size_t at = 0;
    while (at < pending_.size() &&
           (isParameterByte(pending_[at]) || isIntermediateByte(pending_[at])))
        ++at;
    const bool ended = at < pending_.size();
    // Its final byte goes with it; any other byte breaks it off and is read as a key.
    if (ended && isFinalByte(pending_[at])) ++at;
    pending_.erase(0, at);
    if (ended) skipping_ = false;
    return ended;
}

void KeyReader::clear() {
    pending_.clear();
    skipping_ = false;
    leftPress_.reset();
}

}  // namespace brindle
