/*
 * Tests how terminal input becomes DOS key texts and mouse clicks. decodeKey looks at the start of
 * a byte string and reports a key, a mouse report, bytes to drop, or a partial sequence that needs
 * more input. KeyReader accepts input in pieces, keeps its state between them and joins a button
 * press and release into a click. A timeout settles what a partial sequence means, because a lone
 * ESC cannot be told from the start of a longer sequence. Most cases sit in tables, and several
 * tables run through the same test body.
 */
#include "platform/key_decoder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.hpp"

namespace brindle {
namespace {

using key::extended;

// Every key the bytes hold, decoding as the terminal device does: dropped bytes give nothing,
// and a partial rest counts as "wait" unless the input has timed out.
struct Decoded {
    std::vector<std::string> keys;
    bool waiting = false;
};

// Calls decodeKey on the front of the buffer again and again, removing what each call consumed.
// Mouse reports are consumed but add nothing to keys, so callers see only key texts.
Decoded decodeAll(std::string bytes, bool timedOut) {
    Decoded result;
    while (!bytes.empty()) {
        const KeyDecoding decoding = decodeKey(bytes, timedOut);
        if (decoding.kind == KeyDecoding::Kind::Partial) {
            result.waiting = true;
            break;
        }
        // A result that is not partial must take at least one byte, or this loop would not end. It
        // must not claim more bytes than it was given.
        EXPECT_GE(decoding.consumed, 1u);
        EXPECT_LE(decoding.consumed, bytes.size());
        if (decoding.kind == KeyDecoding::Kind::Key) result.keys.push_back(decoding.key);
        bytes.erase(0, decoding.consumed);
    }
    return result;
}

struct WholeKey {
    // A std::string and not a C string, because one case holds a zero byte.
    std::string bytes;
    std::string key;
};

class WholeKeys : public ::testing::TestWithParam<WholeKey> {};

TEST_P(WholeKeys, DecodeToTheDosKeyText) {
    const WholeKey& c = GetParam();
    const KeyDecoding decoding = decodeKey(c.bytes);
    ASSERT_EQ(decoding.kind, KeyDecoding::Kind::Key);
    EXPECT_EQ(decoding.key, c.key);
    EXPECT_EQ(decoding.consumed, c.bytes.size());
}

// Cuts each sequence at every length below its own. None of those starts may be taken for a
// finished key, since the rest may still be on its way. One-byte keys have no shorter start and
// pass without a check.
TEST_P(WholeKeys, EveryShorterStartWaitsForMore) {
    const WholeKey& c = GetParam();
    for (std::size_t length = 1; length < c.bytes.size(); ++length) {
        EXPECT_EQ(decodeKey(c.bytes.substr(0, length)).kind, KeyDecoding::Kind::Partial)
            << "first " << length << " bytes";
    }
}

TEST_P(WholeKeys, FollowedByMoreInputTakeOnlyTheirOwnBytes) {
    const WholeKey& c = GetParam();
    // The "x" in the middle shows at once if a sequence takes a byte too many or leaves one
    // behind.
    const Decoded decoded = decodeAll(c.bytes + "x" + c.bytes, false);
    EXPECT_EQ(decoded.keys, (std::vector<std::string>{c.key, "x", c.key}));
    EXPECT_FALSE(decoded.waiting);
}

// CR and LF both give Enter, and 0x7F and 0x08 both give Backspace, as terminals differ in what
// they send. Control bytes such as 0x03 pass through unchanged. The zero byte becomes an extended
// key and is built by count, since a plain literal would end before it.
INSTANTIATE_TEST_SUITE_P(
    PlainBytes, WholeKeys,
    ::testing::Values(WholeKey{"a", "a"}, WholeKey{"Z", "Z"}, WholeKey{" ", " "},
                      WholeKey{"\r", key::Enter}, WholeKey{"\n", key::Enter},
                      WholeKey{"\x7f", key::Backspace}, WholeKey{"\x08", key::Backspace},
                      WholeKey{"\t", key::Tab}, WholeKey{"\x13", key::CtrlS},
                      WholeKey{"\x18", key::CtrlX}, WholeKey{"\x10", key::CtrlP},
                      WholeKey{"\x03", "\x03"}, WholeKey{"\x1a", "\x1a"}, WholeKey{"\x11", "\x11"},
                      WholeKey{std::string(1, '\0'), extended(3)}));

// One key can arrive in several forms: Home comes as ESC [ H, ESC O H, ESC [ 1 ~ or ESC [ 7 ~. The
// extended numbers are the DOS scan codes, where F2 to F10 run from 60 to 68 but F11 and F12 jump
// to 133 and 134. The ESC O forms ending in M, q and k come from the numeric keypad and give the
// plain key.
INSTANTIATE_TEST_SUITE_P(
    XtermAndVt220, WholeKeys,
    ::testing::Values(WholeKey{"\x1b[A", key::Up}, WholeKey{"\x1b[B", key::Down},
                      WholeKey{"\x1b[C", key::Right}, WholeKey{"\x1b[D", key::Left},
                      WholeKey{"\x1bOA", key::Up}, WholeKey{"\x1bOB", key::Down},
                      WholeKey{"\x1bOC", key::Right}, WholeKey{"\x1bOD", key::Left},
                      WholeKey{"\x1b[H", key::Home}, WholeKey{"\x1b[F", key::End},
                      WholeKey{"\x1bOH", key::Home}, WholeKey{"\x1bOF", key::End},
                      WholeKey{"\x1b[1~", key::Home}, WholeKey{"\x1b[4~", key::End},
                      WholeKey{"\x1b[7~", key::Home}, WholeKey{"\x1b[8~", key::End},
                      WholeKey{"\x1b[2~", key::Insert}, WholeKey{"\x1b[3~", key::Delete},
                      WholeKey{"\x1b[5~", key::PageUp}, WholeKey{"\x1b[6~", key::PageDown},
                      WholeKey{"\x1bOP", key::F1}, WholeKey{"\x1bOQ", extended(60)},
                      WholeKey{"\x1bOR", extended(61)}, WholeKey{"\x1bOS", extended(62)},
                      WholeKey{"\x1b[11~", key::F1}, WholeKey{"\x1b[15~", extended(63)},
                      WholeKey{"\x1b[17~", extended(64)}, WholeKey{"\x1b[21~", extended(68)},
                      WholeKey{"\x1b[23~", extended(133)}, WholeKey{"\x1b[24~", extended(134)},
                      WholeKey{"\x1b[Z", key::ShiftTab}, WholeKey{"\x1bOM", key::Enter},
                      WholeKey{"\x1bOq", "1"}, WholeKey{"\x1bOk", "+"}));

// The second '[' would count as a final byte under the usual rules for ESC [ sequences. It needs
// its own case here, or the letter after it would be left over as a typed key.
INSTANTIATE_TEST_SUITE_P(LinuxConsole, WholeKeys,
                         ::testing::Values(WholeKey{"\x1b[[A", key::F1},
                                           WholeKey{"\x1b[[B", extended(60)},
                                           WholeKey{"\x1b[[E", extended(63)},
                                           WholeKey{"\x1b[1~", key::Home},
                                           WholeKey{"\x1b[4~", key::End}));

// The modifier number is one more than a bit sum of Shift 1, Alt 2 and Ctrl 4. In "1;7D", 7 - 1 =
// 6 means Ctrl and Alt, and the result is the Ctrl key. Shift with an arrow gives the plain arrow,
// but Shift with a function key has a code of its own. The forms ending in '^', '$' or a small
// letter carry the modifier in that last byte.
INSTANTIATE_TEST_SUITE_P(
    Modifiers, WholeKeys,
    ::testing::Values(WholeKey{"\x1b[1;5D", key::CtrlLeft}, WholeKey{"\x1b[1;5C", key::CtrlRight},
                      WholeKey{"\x1b[1;5F", key::CtrlEnd}, WholeKey{"\x1b[1;5H", key::CtrlHome},
                      WholeKey{"\x1b[1;5A", extended(141)}, WholeKey{"\x1b[1;3B", extended(160)},
                      WholeKey{"\x1b[1;2C", key::Right}, WholeKey{"\x1b[5;5~", extended(132)},
                      WholeKey{"\x1b[6;5~", extended(118)}, WholeKey{"\x1b[3;5~", extended(147)},
                      WholeKey{"\x1b[1;2P", extended(84)}, WholeKey{"\x1b[1;5Q", extended(95)},
                      WholeKey{"\x1b[15;3~", extended(108)}, WholeKey{"\x1b[24;2~", extended(136)},
                      WholeKey{"\x1b[1;7D", key::CtrlLeft}, WholeKey{"\x1bO5D", key::CtrlLeft},
                      WholeKey{"\x1bOd", key::CtrlLeft}, WholeKey{"\x1bOc", key::CtrlRight},
                      WholeKey{"\x1b[a", key::Up}, WholeKey{"\x1b[2^", extended(146)},
                      WholeKey{"\x1b[8^", key::CtrlEnd}, WholeKey{"\x1b[7^", key::CtrlHome},
                      WholeKey{"\x1b[3$", key::Delete}));

// Alt is sent as ESC before the character, and the scan codes follow the keyboard rows: Q to P is
// 16 to 25, A starts at 30, Z at 44. Letter case makes no difference. Some literals are split so
// that a hex digit after \x1b is not read as part of the escape.
INSTANTIATE_TEST_SUITE_P(AltLetters, WholeKeys,
                         ::testing::Values(WholeKey{"\x1bq", extended(16)},
                                           WholeKey{"\x1bQ", extended(16)},
                                           WholeKey{"\x1bp", extended(25)},
                                           WholeKey{"\x1b"
                                                    "a",
                                                    extended(30)},
                                           WholeKey{"\x1bl", extended(38)},
                                           WholeKey{"\x1bz", extended(44)},
                                           WholeKey{"\x1bm", extended(50)},
                                           WholeKey{"\x1b"
                                                    "1",
                                                    extended(120)},
                                           WholeKey{"\x1b"
                                                    "0",
                                                    extended(129)},
                                           WholeKey{"\x1b\x7f", extended(14)}));

// A character of two or three UTF-8 bytes comes out as one byte of code page 437.
INSTANTIATE_TEST_SUITE_P(Utf8ToCodePage, WholeKeys,
                         ::testing::Values(WholeKey{"\xC3\xA9", "\x82"},        // é
                                           WholeKey{"\xC3\x87", "\x80"},        // Ç
                                           WholeKey{"\xE2\x95\x94", "\xC9"},    // ╔
                                           WholeKey{"\xC2\xB7", "\xFA"},        // ·
                                           WholeKey{"\xC2\xA3", "\x9C"},        // £
                                           WholeKey{"\xE2\x96\x88", "\xDB"}));  // █

struct TimedOut {
    // Becomes part of the gtest test name, so it may hold just letters, digits and underscores and
    // must be unique within its table.
    const char* name;
    std::string bytes;
    std::vector<std::string> keys;
};

class AfterTheEscapeDelay : public ::testing::TestWithParam<TimedOut> {};

TEST_P(AfterTheEscapeDelay, PartialInputIsReadAsTheKeysItHolds) {
    const TimedOut& c = GetParam();
    // The same bytes must first wait, which proves that the keys below come from the timeout and
    // not from plain decoding.
    EXPECT_TRUE(decodeAll(c.bytes, false).waiting);
    const Decoded decoded = decodeAll(c.bytes, true);
    EXPECT_EQ(decoded.keys, c.keys);
    EXPECT_FALSE(decoded.waiting);
}

// After the timeout, ESC [ falls apart into Esc and "[", and ESC O is read as Alt+O. Longer
// unfinished sequences are dropped whole, because their digits were not typed by the user.
INSTANTIATE_TEST_SUITE_P(Cases, AfterTheEscapeDelay,
                         ::testing::Values(TimedOut{"LoneEscIsEsc", "\x1b", {key::Esc}},
                                           TimedOut{"EscAfterKeys", "ab\x1b", {"a", "b", key::Esc}},
                                           TimedOut{"EscThenBracket", "\x1b[", {key::Esc, "["}},
                                           TimedOut{"AltO", "\x1bO", {extended(24)}},
                                           TimedOut{"BrokenSequenceIsDropped", "\x1b[1;5", {}},
                                           TimedOut{"BrokenLinuxFunctionKey", "\x1b[[", {}},
                                           TimedOut{"HalfAUtf8Character", "x\xE2\x95", {"x"}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Junk {
    const char* name;
    std::string bytes;
    std::vector<std::string> keys;
};

class JunkInput : public ::testing::TestWithParam<Junk> {};

// Runs without a timeout, so the junk must be recognised from its bytes alone and the keys after
// it must come out at once.
TEST_P(JunkInput, IsDroppedWithoutGarbageKeys) {
    const Junk& c = GetParam();
    const Decoded decoded = decodeAll(c.bytes, false);
    EXPECT_EQ(decoded.keys, c.keys);
    EXPECT_FALSE(decoded.waiting);
}

// An unknown sequence is dropped through its final byte, so "\x1b[99~x" leaves just "x". An ESC or
// control byte inside a sequence ends it and is then read afresh: after "\x1b[12" is dropped,
// "\x1b[A" still gives Up. Paste marks vanish but the text between them stays. A valid character
// missing from the code page is dropped as a unit, while malformed UTF-8 must not swallow the
// letter after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, JunkInput,
    ::testing::Values(Junk{"UnknownTildeNumber", "\x1b[99~x", {"x"}},
                      Junk{"BracketedPasteMarks", "\x1b[200~ab\x1b[201~", {"a", "b"}},
                      Junk{"UnknownFinal", "\x1b[1;5Xy", {"y"}},
                      Junk{"PrivateParameters", "\x1b[?1;2cz", {"z"}},
                      Junk{"Intermediates", "\x1b[1 qk", {"k"}},
                      Junk{"UnknownSs3", "\x1bOz!", {"!"}},
                      Junk{"FocusReports", "\x1b[I\x1b[O", {}},
                      Junk{"SequenceBrokenByEsc", "\x1b[12\x1b[A", {key::Up}},
                      Junk{"SequenceBrokenByControlByte", "\x1b[1;\r", {key::Enter}},
                      Junk{"Overlong", "\x1b[" + std::string(100, '1') + "~a", {"a"}},
                      Junk{"CharacterNotOnThePage",
                           "\xE2\x82\xAC"
                           "e",
                           {"e"}},  // €
                      Junk{"StrayContinuationBytes",
                           "\x80\xBF"
                           "c",
                           {"c"}},
                      Junk{"InvalidLeadByte",
                           "\xFF\xC0"
                           "d",
                           {"d"}},
                      Junk{"OverlongUtf8",
                           "\xC0\x80\xE0\x80\xAF"
                           "e",
                           {"e"}},
                      Junk{"Surrogate",
                           "\xED\xA0\x80"
                           "f",
                           {"f"}},
                      Junk{"TruncatedUtf8",
                           "\xC3"
                           "g",
                           {"g"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyDecoder, AnUnfinishedOverlongSequenceIsDroppedWithoutWaiting) {
    // Two bytes longer than the limit and without a final byte. The answer must be Dropped and not
    // Partial, or endless digits would make the buffer grow without end.
    const std::string bytes = "\x1b[" + std::string(LongestKeySequence, '2');
    const KeyDecoding decoding = decodeKey(bytes);
    EXPECT_EQ(decoding.kind, KeyDecoding::Kind::Dropped);
    EXPECT_EQ(decoding.consumed, bytes.size());
}

// Bytes that reach the reader in pieces of the given sizes (the last size repeats), and the
// keys it gives.
struct PiecesCase {
    const char* name;
    std::string bytes;
    // Must not be zero, since the loop in the test advances by it.
    std::size_t pieceSize;
    std::vector<std::string> keys;
};

class KeyReaderPieces : public ::testing::TestWithParam<PiecesCase> {};

TEST_P(KeyReaderPieces, GiveTheKeysWhateverTheCuts) {
    const PiecesCase& c = GetParam();
    KeyReader reader;
    std::vector<std::string> keys;
    for (std::size_t at = 0; at < c.bytes.size(); at += c.pieceSize) {
        // Keys are drawn after each piece, so the reader has to decide with what it has so far and
        // carry the rest over to the next piece. The last piece may be shorter, as substr stops at
        // the end.
        reader.receive(std::string_view(c.bytes).substr(at, c.pieceSize));
        while (auto key = reader.next(false)) keys.push_back(*key);
    }
    while (auto key = reader.next(true)) keys.push_back(*key);
    EXPECT_EQ(keys, c.keys);
    EXPECT_FALSE(reader.waiting());
}

// Long enough that a read of 512 bytes still ends inside the sequence.
const std::string LongSequence = "\x1b[" + std::string(600, '4') + "A";

// Once the start of an overlong sequence has been dropped, the reader must go on discarding until
// the final byte. Otherwise the remaining digits and the "A" would appear as typed keys. An ESC or
// a control byte ends the discarding early and is itself read, so "\x1b[B" after 300 digits still
// gives Down, extended(80). The piece sizes place the cuts before, at and after the length limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyReaderPieces,
    ::testing::Values(
        PiecesCase{"OverlongAtOnce", LongSequence + "b", 1000, {"b"}},
        PiecesCase{"OverlongByteByByte", LongSequence + "b", 1, {"b"}},
        PiecesCase{"OverlongInReadsOf512", LongSequence + "b", 512, {"b"}},
        PiecesCase{"OverlongCutAtTheLongestLength", LongSequence + "b", LongestKeySequence, {"b"}},
        PiecesCase{
            "OverlongWithIntermediates", "\x1b[" + std::string(100, ' ') + "A" + "c", 7, {"c"}},
        PiecesCase{"OverlongBrokenOffByAKey",
                   "\x1b[" + std::string(300, '1') + "\x1b[B",
                   100,
                   {extended(80)}},
        PiecesCase{
            "OverlongBrokenOffByAControlByte", "\x1b[" + std::string(300, '1') + "\r", 50, {"\r"}},
        PiecesCase{"ShortSequencesAroundIt",
                   "\x1b[A" + LongSequence + "\x1b[1;5D",
                   33,
                   {extended(72), extended(115)}},
        PiecesCase{
            "AnUnknownShortOneIsDroppedToo", "\x1b[" + std::string(40, '4') + "xd", 5, {"d"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyReader, AfterAPauseInsideAnOverlongSequenceTheNextBytesAreKeys) {
    KeyReader reader;
    reader.receive("\x1b[" + std::string(100, '9'));
    EXPECT_EQ(reader.next(false), std::nullopt);
    // No key is ready, yet the reader still waits, because the tail of the dropped sequence may
    // follow.
    EXPECT_TRUE(reader.waiting());
    // The timeout ends the discarding. Without that, the "5A" received next would be swallowed as
    // the end of the old sequence.
    EXPECT_EQ(reader.next(true), std::nullopt);
    EXPECT_FALSE(reader.waiting());
    reader.receive("5A");
    EXPECT_EQ(reader.next(false), "5");
    EXPECT_EQ(reader.next(false), "A");
}

TEST(KeyDecoder, EscEscIsEscThenTheNextSequence) {
    // The second ESC begins a new sequence and is not taken as Alt with Esc, so the first one is
    // settled as a key without a timeout.
    EXPECT_EQ(decodeAll("\x1b\x1b[A", false).keys, (std::vector<std::string>{key::Esc, key::Up}));
}

}  // namespace
}  // namespace brindle

namespace brindle {
namespace {

// The X10 form of a mouse report: ESC [ M and three bytes, each its value + 32.
std::string x10(int code, int column, int row) {
    // The sum must fit in one byte, so this form reaches no further than column or row 223.
    return std::string("\x1b[M") + static_cast<char>(code + 32) + static_cast<char>(column + 32) +
           static_cast<char>(row + 32);
}

struct MouseCase {
    const char* name;
    std::string bytes;
    MouseReport::Action action;
    // Row stands before column here, while the reports send the column first: "\x1b[<0;12;5M" is
    // row 5, column 12.
    int row;
    int column;
};

class MouseReports : public ::testing::TestWithParam<MouseCase> {};

TEST_P(MouseReports, DecodeWholeToTheirButtonAndCell) {
    const MouseCase& c = GetParam();
    const KeyDecoding decoding = decodeKey(c.bytes);
    ASSERT_EQ(decoding.kind, KeyDecoding::Kind::Mouse);
    EXPECT_EQ(decoding.consumed, c.bytes.size());
    EXPECT_EQ(decoding.mouse.action, c.action);
    EXPECT_EQ(decoding.mouse.row, c.row);
    EXPECT_EQ(decoding.mouse.column, c.column);
}

TEST_P(MouseReports, EveryShorterStartWaitsForMoreAndTimesOutAsNoKey) {
    const MouseCase& c = GetParam();
    for (std::size_t length = 1; length < c.bytes.size(); ++length) {
        const std::string start = c.bytes.substr(0, length);
        EXPECT_EQ(decodeKey(start).kind, KeyDecoding::Kind::Partial) << "first " << length;
        // Only the ESC alone, or ESC [, are keys once nothing more comes.
        if (length > 2) {
            EXPECT_EQ(decodeAll(start, true).keys, std::vector<std::string>{}) << length;
        }
    }
}

TEST_P(MouseReports, FollowedByKeysTakeOnlyTheirOwnBytes) {
    const MouseCase& c = GetParam();
    // The text after the report ends in an ESC, which must be left alone just like the "x".
    const KeyDecoding decoding = decodeKey(c.bytes + "x" + key::Esc);
    EXPECT_EQ(decoding.kind, KeyDecoding::Kind::Mouse);
    EXPECT_EQ(decoding.consumed, c.bytes.size());
    // decodeAll leaves mouse reports out of its keys, so the typed letters are what remains.
    EXPECT_EQ(decodeAll(c.bytes + "x" + c.bytes + "y", false).keys,
              (std::vector<std::string>{"x", "y"}));
}

using Action = MouseReport::Action;

// A final M is a press and m a release. The button number also carries modifiers: 16 is the left
// button, 0, with Ctrl added, and still counts as a left press. Motion adds 32 and the wheel 64,
// which makes them Other. A middle release is Other as well, because this form names the button
// released. Row 120, column 300 shows that cells are not bound to one byte.
INSTANTIATE_TEST_SUITE_P(
    Sgr, MouseReports,
    ::testing::Values(MouseCase{"LeftPress", "\x1b[<0;12;5M", Action::LeftPress, 5, 12},
                      MouseCase{"LeftRelease", "\x1b[<0;12;5m", Action::Release, 5, 12},
                      MouseCase{"CtrlLeftPress", "\x1b[<16;1;25M", Action::LeftPress, 25, 1},
                      MouseCase{"FarCell", "\x1b[<0;300;120M", Action::LeftPress, 120, 300},
                      MouseCase{"Middle", "\x1b[<1;3;4M", Action::Other, 4, 3},
                      MouseCase{"MiddleRelease", "\x1b[<1;3;4m", Action::Other, 4, 3},
                      MouseCase{"Right", "\x1b[<2;3;4M", Action::Other, 4, 3},
                      MouseCase{"Motion", "\x1b[<32;3;4M", Action::Other, 4, 3},
                      MouseCase{"WheelUp", "\x1b[<64;3;4M", Action::Other, 4, 3},
                      MouseCase{"WheelDown", "\x1b[<65;3;4M", Action::Other, 4, 3},
                      MouseCase{"EighthButton", "\x1b[<128;3;4M", Action::Other, 4, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Code 3 means a release without saying of which button, so it gives Release for whatever was
// pressed. Code 4 is Shift with the left button. Column 200 is sent as byte 232, which must be
// taken as a number and not as the start of a UTF-8 character.
INSTANTIATE_TEST_SUITE_P(
    X10, MouseReports,
    ::testing::Values(MouseCase{"LeftPress", x10(0, 12, 5), Action::LeftPress, 5, 12},
                      MouseCase{"Release", x10(3, 12, 5), Action::Release, 5, 12},
                      MouseCase{"ShiftLeftPress", x10(4, 80, 25), Action::LeftPress, 25, 80},
                      // Bytes above 127, which are no UTF-8 here.
                      MouseCase{"FarCell", x10(0, 200, 100), Action::LeftPress, 100, 200},
                      MouseCase{"Middle", x10(1, 3, 4), Action::Other, 4, 3},
                      MouseCase{"Right", x10(2, 3, 4), Action::Other, 4, 3},
                      MouseCase{"Motion", x10(32, 3, 4), Action::Other, 4, 3},
                      MouseCase{"Wheel", x10(64, 3, 4), Action::Other, 4, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// An SGR report needs exactly three numbers, and cells count from 1, so a zero row or column voids
// it. The faulty report is still consumed to its end, leaving just the letter after it. An ESC or
// control byte cannot be an X10 value, since those start at 32, so it breaks the report off and is
// read as a key.
INSTANTIATE_TEST_SUITE_P(
    BrokenMouseReports, JunkInput,
    ::testing::Values(Junk{"SgrTwoNumbers", "\x1b[<0;12Ma", {"a"}},
                      Junk{"SgrFourNumbers", "\x1b[<0;12;5;7Mb", {"b"}},
                      Junk{"SgrNoNumbers", "\x1b[<Mc", {"c"}},
                      Junk{"SgrColumnZero", "\x1b[<0;0;5Md", {"d"}},
                      Junk{"SgrRowZero", "\x1b[<0;5;0me", {"e"}},
                      Junk{"SgrOtherFinal", "\x1b[<0;5;5Xf", {"f"}},
                      Junk{"SgrTwoIntroducers", "\x1b[<<0;5;5Mg", {"g"}},
                      Junk{"SgrWithIntermediate", "\x1b[<0;5;5 Mh", {"h"}},
                      Junk{"SgrBrokenByEsc", "\x1b[<0;5\x1b[A", {key::Up}},
                      Junk{"SgrBrokenByControlByte", "\x1b[<0;5;\r", {key::Enter}},
                      Junk{"SgrOverlong", "\x1b[<" + std::string(100, '1') + ";1;1Mi", {"i"}},
                      Junk{"X10ColumnZero", x10(0, 0, 5) + "j", {"j"}},
                      Junk{"X10BrokenByEsc", "\x1b[M !\x1b[B", {key::Down}},
                      Junk{"X10BrokenByControlByte", "\x1b[M\r", {key::Enter}}),
    [](const auto& info) { return std::string(info.param.name); });

// A mouse report cut short yields no keys after the timeout, and keys typed before it are kept.
INSTANTIATE_TEST_SUITE_P(PartialMouseReports, AfterTheEscapeDelay,
                         ::testing::Values(TimedOut{"SgrIntroducer", "\x1b[<", {}},
                                           TimedOut{"SgrWithoutFinal", "a\x1b[<0;12;5", {"a"}},
                                           TimedOut{"X10Introducer", "\x1b[M", {}},
                                           TimedOut{"X10TwoOfThree", "\x1b[M !", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// What a reader gives for bytes that arrive one at a time.
std::vector<std::string> readerKeys(const std::string& bytes) {
    KeyReader reader;
    std::vector<std::string> keys;
    for (const char byte : bytes) {
        // One byte at a time is the hardest split, since each multi-byte sequence has to be
        // completed across several calls.
        reader.receive(std::string_view(&byte, 1));
        while (auto key = reader.next(false)) keys.push_back(*key);
    }
    while (auto key = reader.next(true)) keys.push_back(*key);
    EXPECT_FALSE(reader.waiting());
    return keys;
}

struct ClickCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> keys;
};

class Clicks : public ::testing::TestWithParam<ClickCase> {};

// Goes through KeyReader and not decodeKey, because a click needs a press remembered until its
// release.
TEST_P(Clicks, AreALeftPressAndReleaseOnOneCell) {
    EXPECT_EQ(readerKeys(GetParam().bytes), GetParam().keys);
}

const std::string SgrPress = "\x1b[<0;12;5M";
const std::string SgrRelease = "\x1b[<0;12;5m";

// A click needs a left press and then a release on the same cell, with no other button report
// between them. The middle button in X10 form ends in the same nameless release as the left one,
// so the missing left press is what rules it out. A press without a release does not hold back the
// next key. Column 300 gives no click even though press and release agree.
INSTANTIATE_TEST_SUITE_P(
    Cases, Clicks,
    ::testing::Values(
        ClickCase{"Sgr", SgrPress + SgrRelease, {key::click(5, 12)}},
        ClickCase{"X10", x10(0, 12, 5) + x10(3, 12, 5), {key::click(5, 12)}},
        ClickCase{"BetweenKeys", "a" + SgrPress + SgrRelease + "b", {"a", key::click(5, 12), "b"}},
        ClickCase{"TwoInARow",
                  SgrPress + SgrRelease + x10(0, 1, 2) + x10(3, 1, 2),
                  {key::click(5, 12), key::click(2, 1)}},
        ClickCase{"ReleasedOnAnotherCell", SgrPress + "\x1b[<0;13;5m", {}},
        ClickCase{"ReleaseAlone", SgrRelease, {}}, ClickCase{"PressAlone", SgrPress + "c", {"c"}},
        ClickCase{"MiddleButton", "\x1b[<1;12;5M\x1b[<1;12;5m", {}},
        ClickCase{"X10MiddleButton", x10(1, 12, 5) + x10(3, 12, 5), {}},
        ClickCase{"RightButtonBeforeTheRelease", SgrPress + "\x1b[<2;12;5M" + SgrRelease, {}},
        ClickCase{"Wheel", "\x1b[<64;12;5M\x1b[<65;12;5M", {}},
        ClickCase{"BeyondAnyScreen", "\x1b[<0;300;5M\x1b[<0;300;5m", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyReader, ClearForgetsAPressedButton) {
    KeyReader reader;
    reader.receive(SgrPress);
    EXPECT_EQ(reader.next(false), std::nullopt);
    // Clearing also forgets the remembered press, so the release that follows stands alone and
    // makes no click.
    reader.clear();
    reader.receive(SgrRelease);
    EXPECT_EQ(reader.next(false), std::nullopt);
    EXPECT_FALSE(reader.waiting());
}

TEST(KeyTexts, AClickNamesItsCellAndNoKeyIsAClick) {
    // Turns a cell into a key text and back. Row 25, column 80 is the last cell of the usual DOS
    // text screen.
    const auto cell = key::clickedCell(key::click(25, 80));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->row, 25);
    EXPECT_EQ(cell->column, 80);
    // Click texts travel among ordinary keys, so plain, extended and empty texts must not be
    // mistaken for one.
    for (const std::string& text : {std::string("A"), key::Up, key::extended(0xFF), std::string()})
        EXPECT_FALSE(key::clickedCell(text)) << text.size();
}

}  // namespace
}  // namespace brindle
