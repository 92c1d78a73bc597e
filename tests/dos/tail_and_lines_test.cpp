// The words and switches of a command tail, and DOS text read a line at a time, as every
// command and tool reads them.
#include <algorithm>
#include <sstream>

#include "dos/command/command_line.hpp"
#include "dos/command/line_reader.hpp"
#include "tests/support/test_support.hpp"

namespace brindle::dos {
namespace {

struct TailCase {
    const char* tail;
    std::vector<std::string> words;
    // Where each word starts, counted in characters from the start of the tail, so that a command
    // can take the rest of the tail unchanged from there.
    std::vector<std::size_t> offsets;
};

class TailScan : public ::testing::TestWithParam<TailCase> {};

TEST_P(TailScan, SplitsAsDos) {
    const TailCase& c = GetParam();
    std::vector<std::string> words;
    std::vector<std::size_t> offsets;
    for (const TailWord& word : scanTail(c.tail)) {
        words.push_back(word.text);
        offsets.push_back(word.offset);
    }
    EXPECT_EQ(words, c.words);
    EXPECT_EQ(offsets, c.offsets);
}

// A slash begins a new word even without a blank before it, except inside quotes, and the quotes
// stay part of the word. In the first tail /V is at 0 and /C at 2, two blanks follow, the quoted
// word fills 6 to 10, /x is at 11, and c is at 14 after the tab. A carriage return is not part of
// a word.
INSTANTIATE_TEST_SUITE_P(
    Tails, TailScan,
    ::testing::Values(
        TailCase{"/V/C  \"a b\"/x\tc", {"/V", "/C", "\"a b\"", "/x", "c"}, {0, 2, 6, 11, 14}},
        TailCase{"a.txt/p b\r", {"a.txt", "/p", "b"}, {0, 5, 8}},
        TailCase{"/C:YN Pick one", {"/C:YN", "Pick", "one"}, {0, 6, 11}},
        TailCase{"\"x /y\"/O-D", {"\"x /y\"", "/O-D"}, {0, 6}}, TailCase{"  \t ", {}, {}}));

struct ArgumentCase {
    const char* what;
    const char* tail;
    std::vector<std::string> arguments;
};

class HostArguments : public ::testing::TestWithParam<ArgumentCase> {};

// Unlike scanTail, this split removes the quotes and does not break words at a slash.
TEST_P(HostArguments, SplitAsCProgramsSplitTheirs) {
    EXPECT_EQ(splitHostArguments(GetParam().tail), GetParam().arguments);
}

// Backslashes matter only in front of a quote. An even number is halved and the quote still opens
// or closes; with an odd number the quote is an ordinary character, so three backslashes and a
// quote give one backslash and a quote. A doubled quote inside quotes gives one quote. A pair of
// quotes with nothing between them is an empty argument, whereas blanks alone give none.
INSTANTIATE_TEST_SUITE_P(
    Tails, HostArguments,
    ::testing::Values(
        ArgumentCase{"blanks_and_tabs", "  a\tb   c ", {"a", "b", "c"}},
        ArgumentCase{"quoted_part", "a \"b c\" d", {"a", "b c", "d"}},
        ArgumentCase{"quote_inside_a_word", "x\"y z\"w", {"xy zw"}},
        ArgumentCase{"shell_script", "-c \"date; sleep 2\"", {"-c", "date; sleep 2"}},
        ArgumentCase{"escaped_quote", "\"a\\\"b\"", {"a\"b"}},
        ArgumentCase{"even_backslashes_before_quote", "\"C:\\X\\\\\" y", {"C:\\X\\", "y"}},
        ArgumentCase{"odd_backslashes_before_quote", "a\\\\\\\"b", {"a\\\"b"}},
        ArgumentCase{
            "backslashes_elsewhere_literal", "C:\\UTIL\\\\X \\\\", {"C:\\UTIL\\\\X", "\\\\"}},
        ArgumentCase{"empty_argument", "\"\"", {""}},
        ArgumentCase{"empty_between_others", "a \"\" b", {"a", "", "b"}},
        ArgumentCase{"doubled_quote_inside_quotes", "\"say \"\"hi\"\"\"", {"say \"hi\""}},
        ArgumentCase{"trailing_quote", "a\"", {"a"}},
        ArgumentCase{"unclosed_quote_runs_to_the_end", "\"a  b", {"a  b"}},
        ArgumentCase{"nothing", "   ", {}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(TailWord, LetterAndValueOfASwitch) {
    // The tail splits into /c:yn, /Tn,5, /v, a lone slash, name and /-y, which makes six words.
    const std::vector<TailWord> words = scanTail("/c:yn /Tn,5 /v / name /-y");
    ASSERT_EQ(words.size(), 6u);
    EXPECT_EQ(words[0].letter(), 'C');
    // The colon is dropped from the value, and a value may also follow the letter directly, as in
    // /Tn,5.
    EXPECT_EQ(words[0].value(), "yn");
    EXPECT_EQ(words[1].value(), "n,5");
    EXPECT_TRUE(words[2].is('V'));
    // is() accepts the bare switch alone, so /c:yn is not taken for /C although its letter
    // matches.
    EXPECT_FALSE(words[0].is('C'));
    EXPECT_EQ(words[3].letter(), '\0');
    EXPECT_FALSE(words[4].isSwitch());
    // A plain word and a lone slash both have the letter zero, so isSwitch() is needed to tell
    // them apart.
    EXPECT_EQ(words[4].letter(), '\0');
    EXPECT_EQ(words[5].letter(), '-');
    EXPECT_EQ(words[5].body(), "-y");
    EXPECT_EQ(invalidSwitch(words[3].text), "Invalid switch - /");
}

// Reads the source to its end, so a source can be used for one such call.
std::vector<std::string> linesOf(ByteSource& source) {
    std::vector<std::string> lines;
    LineReader reader(source);
    while (std::optional<std::string> line = reader.next()) lines.push_back(*line);
    return lines;
}

// The lines of the blocks a LineBlockReader gives, each block checked to end where a line does.
std::vector<std::string> linesOfBlocks(ByteSource& source) {
    std::vector<std::string> lines;
    LineBlockReader reader(source);
    bool lastBlock = false;
    while (std::optional<std::string_view> block = reader.next()) {
        EXPECT_FALSE(lastBlock) << "only the last block may end without a line end";
        // back() needs at least one character, so the reader must give nullopt at the end and not
        // an empty block.
        lastBlock = block->back() != '\n';
        for (std::string_view rest = *block; !rest.empty();) {
            const std::size_t end = std::min(rest.find('\n'), rest.size());
            std::string line(rest.substr(0, end));
            // One carriage return belongs to the line end; a second one before it is text, so
            // "a\r\r\n" gives "a\r".
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            // Without a final line end, end is already the size and end + 1 would go past the
            // view, so the step is limited to what is left.
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
    }
    return lines;
}

struct LinesCase {
    std::string bytes;
    std::vector<std::string> lines;
};

class DosLines : public ::testing::TestWithParam<LinesCase> {};

// The string, the stream and the block reader must agree on the same lines. Each gets a new
// source, because reading uses it up.
TEST_P(DosLines, FromAStringAndAStream) {
    StringSource text(GetParam().bytes);
    EXPECT_EQ(linesOf(text), GetParam().lines);
    std::istringstream in(GetParam().bytes);
    StreamSource stream(in);
    EXPECT_EQ(linesOf(stream), GetParam().lines);
    StringSource blocks(GetParam().bytes);
    EXPECT_EQ(linesOfBlocks(blocks), GetParam().lines);
}

// Many lines, and one longer than a block of 256 KiB, cut nowhere.
std::vector<std::string> manyLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < 40000; ++i) lines.push_back("line " + std::to_string(i));
    // A block of 256 KiB is 262144 bytes, so this line of 300000 cannot fit in one. Placed in the
    // middle, it also shows that the lines after it are still read correctly.
    lines.insert(lines.begin() + 20000, std::string(300000, 'z'));
    return lines;
}

std::string crlfLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// A line end at the very end starts no further line, and a lone carriage return there counts as a
// line end. Ctrl-Z ends the text: what stands before it on its line is still a line, but if
// nothing does, no empty line is added. A zero byte is ordinary text. The literal "\x1A" is split
// from "a\n" because the a would otherwise be read as another hexadecimal digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, DosLines,
    ::testing::Values(LinesCase{"", {}}, LinesCase{"\n", {""}}, LinesCase{"\r", {""}},
                      LinesCase{"a\r\nb", {"a", "b"}}, LinesCase{"a\r\r\nb\r", {"a\r", "b"}},
                      LinesCase{"a\n\x1A", {"a"}}, LinesCase{"a\nb\x1A\nc\n", {"a", "b"}},
                      LinesCase{"\x1A"
                                "a\n",
                                {}},
                      LinesCase{std::string("a\0b\n\n", 5), {std::string("a\0b", 3), ""}},
                      LinesCase{std::string(5000, 'x') + "\r\n" + std::string(9000, 'y'),
                                {std::string(5000, 'x'), std::string(9000, 'y')}},
                      LinesCase{crlfLines(manyLines()), manyLines()}));

TEST(DosLines, NothingMoreAfterCtrlZ) {
    std::istringstream in("one\r\ntwo\x1Athree\r\n");
    StreamSource stream(in);
    LineReader reader(stream);
    EXPECT_EQ(reader.next(), "one");
    EXPECT_EQ(reader.next(), "two");
    EXPECT_EQ(reader.next(), std::nullopt);
    // Asked again, the reader stays at the end and does not go on to "three", although the stream
    // still holds those bytes.
    EXPECT_EQ(reader.next(), std::nullopt);
}

TEST(DosLines, FromAFileAndNoneFromAMissingOne) {
    testing::TemporaryDirectory folder;
    const std::filesystem::path path = folder.path() / "T.TXT";
    testing::putFile(path.string(), "first\r\nsecond\r\n");
    std::optional<FileSource> file = FileSource::open(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(linesOf(*file), (std::vector<std::string>{"first", "second"}));
    // A missing file gives an empty optional, not an exception or a source without lines.
    EXPECT_FALSE(FileSource::open(folder.path() / "MISSING.TXT"));
}

// Where each line ends is known, so that reading can go on there later from a fresh open.
TEST(DosLines, GoOnFromThePositionOfTheLinesGiven) {
    testing::TemporaryDirectory folder;
    const std::filesystem::path path = folder.path() / "T.TXT";
    testing::putFile(path.string(), "first\r\nsecond\nthird\r\n");
    std::optional<FileSource> file = FileSource::open(path);
    ASSERT_TRUE(file);
    LineReader reader(*file);
    reader.next();
    // The position counts bytes of the file with their line ends: "first" and CR LF make 7, and
    // "second" with a lone LF adds 7 more to give 14. It tells where the given lines end, however
    // far the source has been read ahead.
    EXPECT_EQ(reader.position(), 7u);
    reader.next();
    EXPECT_EQ(reader.position(), 14u);
    std::optional<FileSource> again = FileSource::open(path);
    again->seek(7);
    EXPECT_EQ(linesOf(*again), (std::vector<std::string>{"second", "third"}));
}

}  // namespace
}  // namespace brindle::dos
