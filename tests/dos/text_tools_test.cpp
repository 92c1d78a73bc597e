// FIND, SORT, MORE and CHOICE: arguments, input and keys against what they print and the
// errorlevel they leave.
#include <functional>

#include "dos/tools/choice.hpp"
#include "dos/tools/find.hpp"
#include "dos/tools/more.hpp"
#include "dos/tools/sort.hpp"
#include "tests/dos/tool_fixture.hpp"

namespace brindle::testing {
namespace {

// Drives the tools in-process from tables: a row gives the tail, the standard input and the
// console keys, one shared test body calls the tool that the row's enum value picks, and the
// captured output, error text and status are compared with the row's. Checks that need more than a
// row stand beside the tables: a large generated text is compared with a second, line-by-line
// reckoning, and key sources that record their waits show CHOICE's timing without spending it. The
// last tests call the help and tail functions directly.
enum class Tool { Find, Sort, More, Choice };

// Rows fill this by position, so a new or moved field shifts the meaning of every row below. For
// the keys, {} and "" differ: {} leaves out the console, while "" gives one on which no key is
// ever pressed.
struct ToolCase {
    // Becomes the test's name through the generator at the end of each table, so it may hold only
    // letters, digits and underscores and must be unique within its table.
    const char* what;
    Tool tool;
    const char* tail;
    std::string input;
    std::optional<std::string> keys;  // nullopt: no console
    std::string out;
    std::string err;
    int status;
};

// Every case sees the same files on C:.
const std::map<std::string, std::string> Files{
    {"A.TXT",
     "apple\r\nBanana\r\ncherry pie\r\n\x1A"
     "banana after the end\r\n"},
    {"b.txt", "no fruit here\r\nbanana split"},
    {"SUB/C.TXT", "x marks\r\n"},
    {".hidden.txt", "a hidden banana\r\n"},  // no wildcard matches a hidden file
};

// Both ends count: (1, 24) makes 24 lines, and (25, 30) the six that follow them.
std::string numberedLines(int first, int last) {
    std::string text;
    for (int i = first; i <= last; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text;
}

std::string repeated(const std::string& line, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += line + "\r\n";
    return text;
}

const std::string MorePrompt = "-- More --\r\n";

// ToolTest is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second testing::Test base. ToolTest itself stays without a parameter
// for the TEST_F tests below.
class TextTool : public ToolTest, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(TextTool, PrintsAndSetsTheErrorlevel) {
    const ToolCase& c = GetParam();
    put(Files);
    const tools::ToolFiles drive = files();
    // The lambda borrows the row and the drive by reference, which holds because run calls it
    // before returning. Its return type is deduced, so each tool function has to return int, like
    // the -1 at the end.
    const ToolRun result = run(
        [&](const tools::ToolStreams& io) {
            switch (c.tool) {
                case Tool::Find:
                    return tools::runFind(c.tail, drive, io);
                case Tool::Sort:
                    return tools::runSort(c.tail, drive, io);
                case Tool::More:
                    return tools::runMore(c.tail, drive, io);
                case Tool::Choice:
                    return tools::runChoice(c.tail, io);
            }
            // Reached only by a value that no case handles. No row expects -1, so a tool added to
            // the enum but not to the switch fails on its status.
            return -1;
        },
        c.input, c.keys);
    // All three are EXPECT, not ASSERT, so a wrong output still shows the error text and status
    // that came with it.
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.status, c.status);
}

// "an" is in the first two lines and not in the third, so /C gives 2 and /V/C gives 1. "BAN"
// matches nothing unless case is ignored.
const std::string Fruit = "Banana\r\nplan\r\nxyz\r\n";

INSTANTIATE_TEST_SUITE_P(
    Find, TextTool,
    ::testing::Values(
        ToolCase{"pipe_lines_holding_the_text",
                 Tool::Find,
                 "\"an\"",
                 Fruit,
                 {},
                 "Banana\r\nplan\r\n",
                 "",
                 0},
        ToolCase{"pipe_without_a_match", Tool::Find, "\"zz\"", Fruit, {}, "", "", 1},
        ToolCase{"case_counts_without_i", Tool::Find, "\"BAN\"", Fruit, {}, "", "", 1},
        ToolCase{"v_lines_without_the_text", Tool::Find, "/V \"an\"", Fruit, {}, "xyz\r\n", "", 0},
        ToolCase{"c_counts_the_lines", Tool::Find, "/C \"an\"", Fruit, {}, "2\r\n", "", 0},
        ToolCase{"c_of_none_is_zero", Tool::Find, "/c \"zz\"", Fruit, {}, "0\r\n", "", 1},
        ToolCase{"switches_written_together", Tool::Find, "/v/c \"an\"", Fruit, {}, "1\r\n", "", 0},
        ToolCase{"v_of_empty_text_lists_every_line",
                 Tool::Find,
                 "/v \"\"",
                 "a\r\n\r\nb",
                 {},
                 "a\r\n\r\nb\r\n",
                 "",
                 0},
        ToolCase{"empty_text_is_in_no_line", Tool::Find, "\"\"", "a\r\n", {}, "", "", 1},
        ToolCase{"doubled_quote_is_one_quote",
                 Tool::Find,
                 "\"say \"\"hi\"\"\"",
                 "she said \"hi\"\r\nsay \"hi\" now\r\n",
                 {},
                 "say \"hi\" now\r\n",
                 "",
                 0},
        ToolCase{"files_get_headers_numbers_and_stop_at_ctrl_z",
                 Tool::Find,
                 "/N /I \"BAN\" a.txt B.TXT",
                 "",
                 {},
                 "\r\n---------- A.TXT\r\n[2]Banana\r\n"
                 "\r\n---------- B.TXT\r\n[2]banana split\r\n",
                 "",
                 0},
        ToolCase{"c_with_files_counts_each",
                 Tool::Find,
                 "/C \"an\" a.txt b.txt",
                 "",
                 {},
                 "\r\n---------- A.TXT: 1\r\n\r\n---------- B.TXT: 1\r\n",
                 "",
                 0},
        ToolCase{"file_without_a_match_shows_its_header",
                 Tool::Find,
                 "\"fruit\" *.txt",
                 "",
                 {},
                 "\r\n---------- A.TXT\r\n\r\n---------- B.TXT\r\nno fruit here\r\n",
                 "",
                 0},
        ToolCase{"text_with_blanks_in_a_subfolder_file",
                 Tool::Find,
                 "\"x marks\" sub\\c.txt",
                 "",
                 {},
                 "\r\n---------- SUB\\C.TXT\r\nx marks\r\n",
                 "",
                 0},
        ToolCase{"missing_file_is_an_error_the_others_searched",
                 Tool::Find,
                 "\"an\" nope.txt a.txt",
                 "",
                 {},
                 "\r\n---------- A.TXT\r\nBanana\r\n",
                 "File not found - NOPE.TXT\r\n",
                 2},
        ToolCase{"text_without_quotes",
                 Tool::Find,
                 "an a.txt",
                 "",
                 {},
                 "",
                 "FIND: Parameter format not correct\r\n",
                 2},
        ToolCase{"no_text_at_all",
                 Tool::Find,
                 "/i",
                 "",
                 {},
                 "",
                 "FIND: Parameter format not correct\r\n",
                 2},
        ToolCase{"unknown_switch",
                 Tool::Find,
                 "/X \"a\"",
                 "a\r\n",
                 {},
                 "",
                 "FIND: Invalid switch\r\n",
                 2}),
    [](const auto& info) { return std::string(info.param.what); });

// A text of many blocks: 30 000 lines, one in 1 000 holding "Needle", one line longer than a
// block, and lines ended by LF alone among those ended by CR LF.
std::string bigText() {
    std::string text;
    for (int i = 1; i <= 30000; ++i) {
        text += "line " + std::to_string(i) + (i % 1000 == 0 ? " Needle" : " hay");
        // 15000 is also a multiple of 1000, so the long line holds "Needle" near its start and
        // must be found and printed whole, with all 300,000 letters after the match.
        if (i == 15000) text += std::string(300000, 'z');
        // Some matching lines end in LF alone too: 7000, 14000, 21000 and 28000 are multiples of
        // both 7 and 1000.
        text += i % 7 == 0 ? "\n" : "\r\n";
    }
    return text;
}

// What FIND shows of bigText for the switches, line by line as it would be looked at.
std::string expectedOfBigText(bool invert, bool numbered, bool ignoreCase) {
    std::string shown;
    for (int i = 1; i <= 30000; ++i) {
        // The test spells the word all in lower or all in upper case while the text has "Needle",
        // so without /I no line holds it. A tail spelled "Needle" would need another rule here.
        const bool holds = i % 1000 == 0 && ignoreCase;
        // A line is shown when holding the text and /V disagree: a match without /V, or a miss
        // with it.
        if (holds == invert) continue;
        // The number is the line's place in the input, not among the lines shown, so the first
        // match under /N is [1000].
        if (numbered) shown += "[" + std::to_string(i) + "]";
        shown += "line " + std::to_string(i) + (i % 1000 == 0 ? " Needle" : " hay");
        if (i == 15000) shown += std::string(300000, 'z');
        // FIND ends each line it prints with CR LF, also where the input had LF alone, so the
        // mixed ends of bigText do not come back.
        shown += "\r\n";
    }
    return shown;
}

TEST_F(ToolTest, FindLooksThroughATextOfManyBlocks) {
    const std::string text = bigText();
    // The flags restate the tail for expectedOfBigText; nothing derives one from the other, so
    // they must be changed together.
    struct Switches {
        const char* tail;
        bool invert, numbered, ignoreCase;
    };
    // In turn these select 30 lines, the same 30 with numbers, the other 29,970 with numbers, and
    // all 30,000, since without /I the lower-case word is nowhere.
    for (const Switches& c : {Switches{"/I \"needle\"", false, false, true},
                              Switches{"/N /I \"NEEDLE\"", false, true, true},
                              Switches{"/V /N /I \"needle\"", true, true, true},
                              Switches{"/V \"needle\"", true, false, false}}) {
        ToolRun result =
            run([&](const tools::ToolStreams& io) { return tools::runFind(c.tail, files(), io); },
                text, std::nullopt);
        EXPECT_EQ(result.out, expectedOfBigText(c.invert, c.numbered, c.ignoreCase)) << c.tail;
    }
    // Empty text is in no line, so /V selects every line and /C gives the plain number of lines.
    // Missing the ends made by LF alone would join 4,285 lines to their followers and lower the
    // count; splitting the long line at a block's edge would raise it.
    ToolRun counted =
        run([&](const tools::ToolStreams& io) { return tools::runFind("/C /V \"\"", files(), io); },
            text, std::nullopt);
    EXPECT_EQ(counted.out, "30000\r\n");
}

// With /+3 the lines compare from their third character: "yya" by a, "xxb" by b, "zzc" by c, and
// "a", which has none, comes first. Upper-casing before comparing puts "_x" after "zeta", since
// '_' (5F) lies above 'Z' (5A) but below 'z' (7A). Lines that compare equal, such as b, B and b,
// keep their input order. Errors leave the output empty and give 1; a bad switch or surplus name
// is quoted as typed, a missing file in upper case.
INSTANTIATE_TEST_SUITE_P(
    Sort, TextTool,
    ::testing::Values(
        ToolCase{"without_regard_to_case",
                 Tool::Sort,
                 "",
                 "pear\r\nApple\r\nbanana\r\n",
                 {},
                 "Apple\r\nbanana\r\npear\r\n",
                 "",
                 0},
        ToolCase{"r_reverses",
                 Tool::Sort,
                 "/R",
                 "pear\r\nApple\r\nbanana\r\n",
                 {},
                 "pear\r\nbanana\r\nApple\r\n",
                 "",
                 0},
        ToolCase{"from_a_column_short_lines_first",
                 Tool::Sort,
                 "/+3",
                 "xxb\r\nyya\r\nzzc\r\na",
                 {},
                 "a\r\nyya\r\nxxb\r\nzzc\r\n",
                 "",
                 0},
        ToolCase{"equal_lines_keep_their_order",
                 Tool::Sort,
                 "",
                 "b\r\nB\r\na\r\nb",
                 {},
                 "a\r\nb\r\nB\r\nb\r\n",
                 "",
                 0},
        ToolCase{"code_page_order_after_upper_casing",
                 Tool::Sort,
                 "",
                 "_x\r\n\x82t\r\nzeta\r\nAlpha\r\n1\r\n\r\n",
                 {},
                 "\r\n1\r\nAlpha\r\nzeta\r\n_x\r\n\x82t\r\n",
                 "",
                 0},
        ToolCase{"a_file_up_to_ctrl_z",
                 Tool::Sort,
                 "a.txt",
                 "",
                 {},
                 "apple\r\nBanana\r\ncherry pie\r\n",
                 "",
                 0},
        ToolCase{"empty_input_prints_nothing", Tool::Sort, "", "", {}, "", "", 0},
        ToolCase{"unknown_switch", Tool::Sort, "/x", "a", {}, "", "Invalid switch - /x\r\n", 1},
        ToolCase{"column_zero", Tool::Sort, "/+0", "a", {}, "", "Invalid switch - /+0\r\n", 1},
        ToolCase{"two_files",
                 Tool::Sort,
                 "a.txt b.txt",
                 "",
                 {},
                 "",
                 "Too many parameters - b.txt\r\n",
                 1},
        ToolCase{"missing_file",
                 Tool::Sort,
                 "nope.txt",
                 "",
                 {},
                 "",
                 "File not found - NOPE.TXT\r\n",
                 1}),
    [](const auto& info) { return std::string(info.param.what); });

// Longer than one screen row but shorter than two, so each such line counts as two and twelve of
// them fill the 24 rows before a pause.
const std::string Wide(100, 'w');

// The pause comes only when more text follows a full screen: 24 lines need no key, and 48 need
// one. The key scripts are exactly as long as the pauses expected, so a further read fails the
// test through ScriptedKeys. Ten tabs of eight columns make 80, which still counts as one row: 24
// such lines fit before the prompt.
INSTANTIATE_TEST_SUITE_P(
    More, TextTool,
    ::testing::Values(
        ToolCase{"one_screen_needs_no_key", Tool::More, "", numberedLines(1, 24), "",
                 numberedLines(1, 24), "", 0},
        ToolCase{"pauses_after_24_rows", Tool::More, "", numberedLines(1, 30), "x",
                 numberedLines(1, 24) + "-- More --\r\n" + numberedLines(25, 30), "", 0},
        ToolCase{"two_full_screens_pause_once", Tool::More, "", numberedLines(1, 48), "x",
                 numberedLines(1, 24) + MorePrompt + numberedLines(25, 48), "", 0},
        ToolCase{"without_a_console_shows_everything",
                 Tool::More,
                 "",
                 numberedLines(1, 30),
                 {},
                 numberedLines(1, 30),
                 "",
                 0},
        ToolCase{"long_lines_take_two_rows", Tool::More, "", repeated(Wide, 13), "x",
                 repeated(Wide, 12) + MorePrompt + repeated(Wide, 1), "", 0},
        ToolCase{
            "tabs_widen_to_eight", Tool::More, "",
            repeated(std::string(10, '\t'), 24) + repeated(std::string(11, '\t'), 1), "x",
            repeated(std::string(10, '\t'), 24) + MorePrompt + repeated(std::string(11, '\t'), 1),
            "", 0},
        ToolCase{"a_file_named", Tool::More, "A.TXT", "", "", "apple\r\nBanana\r\ncherry pie\r\n",
                 "", 0},
        ToolCase{"missing_file", Tool::More, "nope.txt", "", "", "",
                 "File not found - NOPE.TXT\r\n", 1}),
    [](const auto& info) { return std::string(info.param.what); });

// The status is the key's place among the choices, counted from 1: c in ync gives 3. Without /S
// keys and choices are upper-cased; with it "A" in aA is the second. An empty script on a console
// lets the time run out, so /t:n,0 answers N and gives 2. Without a console the keys come from
// standard input, and its end without /T gives 255, as do the syntax errors, which print no
// prompt.
INSTANTIATE_TEST_SUITE_P(
    Choice, TextTool,
    ::testing::Values(
        ToolCase{"yes_and_no_by_default", Tool::Choice, "", "", "y", "[Y,N]?Y\r\n", "", 1},
        ToolCase{"text_before_the_choices", Tool::Choice, "/c:ync Yes, No, or Continue", "", "c",
                 "Yes, No, or Continue [Y,N,C]?C\r\n", "", 3},
        ToolCase{"choices_without_colon", Tool::Choice, "/Cabc", "", "B", "[A,B,C]?B\r\n", "", 2},
        ToolCase{"wrong_key_beeps", Tool::Choice, "/c:abc", "", "xb", "[A,B,C]?\aB\r\n", "", 2},
        ToolCase{"s_keeps_case", Tool::Choice, "/s /c:aA", "", "A", "[a,A]?A\r\n", "", 2},
        ToolCase{"n_hides_the_choices", Tool::Choice, "/n Continue", "", "n", "ContinueN\r\n", "",
                 2},
        ToolCase{"quoted_text", Tool::Choice, "/c:yn \"Go on\"", "", "y", "Go on [Y,N]?Y\r\n", "",
                 1},
        ToolCase{"timeout_takes_the_default", Tool::Choice, "/c:ync /t:n,0 Go", "", "",
                 "Go [Y,N,C]?N\r\n", "", 2},
        ToolCase{"timeout_without_colon", Tool::Choice, "/tn,02", "", "", "[Y,N]?N\r\n", "", 2},
        ToolCase{"key_before_the_timeout", Tool::Choice, "/t:y,5", "", "n", "[Y,N]?N\r\n", "", 2},
        ToolCase{
            "without_a_console_keys_from_input", Tool::Choice, "", "n", {}, "[Y,N]?N\r\n", "", 2},
        ToolCase{"without_a_console_or_input", Tool::Choice, "", "", {}, "[Y,N]?\r\n", "", 255},
        ToolCase{"empty_choices", Tool::Choice, "/c:", "", "", "",
                 "CHOICE: invalid choice switch syntax. Expected form: /C[:]choices\r\n", 255},
        ToolCase{"timeout_without_seconds", Tool::Choice, "/t:y", "", "", "",
                 "CHOICE: incorrect timeout syntax.  Expected form Tc,nn or T:c,nn\r\n", 255},
        ToolCase{"timeout_over_99", Tool::Choice, "/t:y,100", "", "", "",
                 "CHOICE: incorrect timeout syntax.  Expected form Tc,nn or T:c,nn\r\n", 255},
        ToolCase{"timeout_default_not_a_choice", Tool::Choice, "/c:ab /t:c,3", "", "", "",
                 "CHOICE: Timeout default not in specified (or default) choices.\r\n", 255},
        ToolCase{"unknown_switch", Tool::Choice, "/q", "", "", "",
                 "CHOICE: invalid switch - /q\r\n", 255}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ToolTest, ChoiceWaitsTheTimeoutForItsKey) {
    // Stands in for the console: it notes the wait asked for and reports at once that no key came,
    // so twelve seconds are checked without passing.
    struct WaitRecorder : KeySource {
        std::optional<unsigned char> readKey(std::optional<std::chrono::milliseconds> w) override {
            wait = w;
            return std::nullopt;
        }
        // Stays empty if no key is read or if the read has no time limit; both then fail the
        // comparison below. Only the last read is kept.
        std::optional<std::chrono::milliseconds> wait;
    } keys;
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    // N is the second of the default choices, hence 2. The input stream is empty and plays no
    // part, as the keys come from the recorder.
    EXPECT_EQ(tools::runChoice("/t:n,12", {in, out, err, &keys}), 2);
    EXPECT_EQ(keys.wait, std::chrono::seconds(12));
}

// A file or a pipe at its end still gives CHOICE /T its time before the default is taken
// ("REM | CHOICE /T:Y,5" is a batch file's pause); a key in it is taken at once.
TEST(ChoiceFromStandardInput, TheEndOfTheInputWaitsOutTheTimeout) {
    // The pauses are those the key source asks for, in order; an empty list means that CHOICE must
    // finish without waiting.
    struct Case {
        const char* tail;
        const char* input;
        const char* out;
        int status;
        std::vector<std::chrono::milliseconds> pauses;
    };
    const Case cases[] = {
        {"/t:y,7", "", "[Y,N]?Y\r\n", 1, {std::chrono::seconds(7)}},
        {"/c:abc /t:c,3", "", "[A,B,C]?C\r\n", 3, {std::chrono::seconds(3)}},
        {"/t:y,7", "n\r\n", "[Y,N]?N\r\n", 2, {}},
        // A wrong key stops the time; the end of the input then ends CHOICE.
        {"/t:y,7", "x", "[Y,N]?\a\r\n", 255, {}},
        {"", "", "[Y,N]?\r\n", 255, {}},
    };
    for (const Case& c : cases) {
        // Three rows share the tail /t:y,7, so the input is needed to tell which one failed.
        SCOPED_TRACE(c.tail + std::string(" with input ") + c.input);
        std::istringstream in(c.input);
        std::ostringstream out;
        std::ostringstream err;
        std::vector<std::chrono::milliseconds> pauses;
        // The callback takes the place of a real sleep and only notes the time. It refers to
        // pauses, which therefore has to be declared before keys and outlive it.
        tools::StreamKeys keys(in, [&](std::chrono::milliseconds time) { pauses.push_back(time); });
        EXPECT_EQ(tools::runChoice(c.tail, {in, out, err, &keys}), c.status);
        EXPECT_EQ(out.str(), c.out);
        // Comparing the whole list also catches a second pause or one that should not have
        // happened, which the output alone would not show.
        EXPECT_EQ(pauses, c.pauses);
    }
}

TEST(ToolHelp, SlashQuestionMarkAsOneOfTheSwitches) {
    // /? counts as a word of its own or written straight after another switch, as in /V/?. Inside
    // quotes it is text, and with a character after it, as in /?x, it is something else.
    const std::pair<const char*, bool> tails[] = {
        {"/?", true},   {"/c:yn /?", true}, {"/V/?", true},       {"\"/?\" a.txt", false},
        {"/?x", false}, {"", false},        {"a.txt /? b", true},
    };
    for (const auto& [tail, asks] : tails) EXPECT_EQ(tools::asksForHelp(tail), asks) << tail;
}

TEST(ToolHelp, SummaryWrappedThenTheUsageLine) {
    const tools::ToolProgram program{
        "SORT",
        "[/R] [/+n] [[drive:][path]filename]",
        "Sorts the lines of the file, or of standard input, to standard output, without regard "
        "to the case of a-z.",
        {},
        tools::KeysFrom::Nowhere,
        1,
        tools::runSort};
    std::ostringstream out;
    tools::showToolHelp(program, out);
    // The first line is 78 characters long; "regard" would bring it to 85, so it wraps at the
    // blank before that word. The usage line is the name and the arguments, set off by an empty
    // line.
    EXPECT_EQ(out.str(),
              "Sorts the lines of the file, or of standard input, to standard output, without\r\n"
              "regard to the case of a-z.\r\n"
              "\r\n"
              "SORT [/R] [/+n] [[drive:][path]filename]\r\n");
}

// The interpreter's own tail keeps the blanks that the split arguments lost; a tail that the
// arguments were not split from (a program started some other way) is not taken.
TEST(ToolTail, TheTailHandedOverWhenTheArgumentsAreItsWords) {
    // The words as the interpreter splits a tail for a host program.
    const std::vector<std::string> words{"/c", "a \tb", "x.txt"};
    // The tail splits into exactly these words, so it comes back as typed, with its double and
    // triple blanks.
    EXPECT_EQ(tools::commandTailOf(words, "/c  \"a \tb\"   x.txt"), "/c  \"a \tb\"   x.txt");
    // The words differ from the tail's, so the tail is rebuilt from them: one blank between words,
    // and quotes around the one that holds blanks.
    EXPECT_EQ(tools::commandTailOf(words, "/c \"a b\" other.txt"), "/c \"a \tb\" x.txt");
    EXPECT_EQ(tools::commandTailOf(words, ""), "/c \"a \tb\" x.txt");
    // The same letters are not enough: the tail splits into two words but there is one argument,
    // so quotes are added to keep it one.
    EXPECT_EQ(tools::commandTailOf({"two words"}, "two words"), "\"two words\"");
}

TEST(ToolTail, QuotesComeBackWhereTheHostShellTookThem) {
    // Only a word with a blank in it gets quotes; one that already carries its own is passed on
    // without a second pair.
    EXPECT_EQ(tools::commandTail({"/i", "two words", "\"kept\"", "file"}),
              "/i \"two words\" \"kept\" file");
}

}  // namespace
}  // namespace brindle::testing
