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

Decoded decodeAll(std::string bytes, bool timedOut) {
    Decoded result;
    while (!bytes.empty()) {
        const KeyDecoding decoding = decodeKey(bytes, timedOut);
        if (decoding.kind == KeyDecoding::Kind::Partial) {
            result.waiting = true;
            break;
        }
        EXPECT_GE(decoding.consumed, 1u);
        EXPECT_LE(decoding.consumed, bytes.size());
        if (decoding.kind == KeyDecoding::Kind::Key) result.keys.push_back(decoding.key);
        bytes.erase(0, decoding.consumed);
    }
    return result;
}

struct WholeKey {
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

TEST_P(WholeKeys, EveryShorterStartWaitsForMore) {
    const WholeKey& c = GetParam();
    for (std::size_t length = 1; length < c.bytes.size(); ++length) {
        EXPECT_EQ(decodeKey(c.bytes.substr(0, length)).kind, KeyDecoding::Kind::Partial)
            << "first " << length << " bytes";
    }
}

TEST_P(WholeKeys, FollowedByMoreInputTakeOnlyTheirOwnBytes) {
    const WholeKey& c = GetParam();
    const Decoded decoded = decodeAll(c.bytes + "x" + c.bytes, false);
    EXPECT_EQ(decoded.keys, (std::vector<std::string>{c.key, "x", c.key}));
    EXPECT_FALSE(decoded.waiting);
}

INSTANTIATE_TEST_SUITE_P(
    PlainBytes, WholeKeys,
    ::testing::Values(WholeKey{"a", "a"}, WholeKey{"Z", "Z"}, WholeKey{" ", " "},
                      WholeKey{"\r", key::Enter}, WholeKey{"\n", key::Enter},
                      WholeKey{"\x7f", key::Backspace}, WholeKey{"\x08", key::Backspace},
                      WholeKey{"\t", key::Tab}, WholeKey{"\x13", key::CtrlS},
                      WholeKey{"\x18", key::CtrlX}, WholeKey{"\x10", key::CtrlP},
                      WholeKey{"\x03", "\x03"}, WholeKey{"\x1a", "\x1a"}, WholeKey{"\x11", "\x11"},
                      WholeKey{std::string(1, '\0'), extended(3)}));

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

INSTANTIATE_TEST_SUITE_P(LinuxConsole, WholeKeys,
                         ::testing::Values(WholeKey{"\x1b[[A", key::F1},
                                           WholeKey{"\x1b[[B", extended(60)},
                                           WholeKey{"\x1b[[E", extended(63)},
                                           WholeKey{"\x1b[1~", key::Home},
                                           WholeKey{"\x1b[4~", key::End}));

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

INSTANTIATE_TEST_SUITE_P(Utf8ToCodePage, WholeKeys,
                         ::testing::Values(WholeKey{"\xC3\xA9", "\x82"},        // é
                                           WholeKey{"\xC3\x87", "\x80"},        // Ç
                                           WholeKey{"\xE2\x95\x94", "\xC9"},    // ╔
                                           WholeKey{"\xC2\xB7", "\xFA"},        // ·
                                           WholeKey{"\xC2\xA3", "\x9C"},        // £
                                           WholeKey{"\xE2\x96\x88", "\xDB"}));  // █

struct TimedOut {
    const char* name;
    std::string bytes;
    std::vector<std::string> keys;
};

class AfterTheEscapeDelay : public ::testing::TestWithParam<TimedOut> {};

TEST_P(AfterTheEscapeDelay, PartialInputIsReadAsTheKeysItHolds) {
    const TimedOut& c = GetParam();
    EXPECT_TRUE(decodeAll(c.bytes, false).waiting);
    const Decoded decoded = decodeAll(c.bytes, true);
    EXPECT_EQ(decoded.keys, c.keys);
    EXPECT_FALSE(decoded.waiting);
}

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

TEST_P(JunkInput, IsDroppedWithoutGarbageKeys) {
    const Junk& c = GetParam();
    const Decoded decoded = decodeAll(c.bytes, false);
    EXPECT_EQ(decoded.keys, c.keys);
    EXPECT_FALSE(decoded.waiting);
}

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
    std::size_t pieceSize;
    std::vector<std::string> keys;
};

class KeyReaderPieces : public ::testing::TestWithParam<PiecesCase> {};

TEST_P(KeyReaderPieces, GiveTheKeysWhateverTheCuts) {
    const PiecesCase& c = GetParam();
    KeyReader reader;
    std::vector<std::string> keys;
    for (std::size_t at = 0; at < c.bytes.size(); at += c.pieceSize) {
        reader.receive(std::string_view(c.bytes).substr(at, c.pieceSize));
        while (auto key = reader.next(false)) keys.push_back(*key);
    }
    while (auto key = reader.next(true)) keys.push_back(*key);
    EXPECT_EQ(keys, c.keys);
    EXPECT_FALSE(reader.waiting());
}

const std::string LongSequence = "\x1b[" + std::string(600, '4') + "A";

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
    EXPECT_TRUE(reader.waiting());
    EXPECT_EQ(reader.next(true), std::nullopt);
    EXPECT_FALSE(reader.waiting());
    reader.receive("5A");
    EXPECT_EQ(reader.next(false), "5");
    EXPECT_EQ(reader.next(false), "A");
}

TEST(KeyDecoder, EscEscIsEscThenTheNextSequence) {
    EXPECT_EQ(decodeAll("\x1b\x1b[A", false).keys, (std::vector<std::string>{key::Esc, key::Up}));
}

}  // namespace
}  // namespace brindle
