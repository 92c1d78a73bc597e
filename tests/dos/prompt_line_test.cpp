// The prompt of the interpreter: its line editing keys, Ctrl-C and EXIT, fed from key lists.
#include "dos/command/prompt_line.hpp"

#include <deque>
#include <sstream>

#include "dos/command/interpreter.hpp"
#include "platform/keys.hpp"
#include "tests/support/test_support.hpp"

namespace brindle::dos {
namespace {

const std::string F3 = key::extended(61);
const std::string CtrlC = "\x03";

// Keys given one by one, then the end of the input.
PromptLineEditor::NextKey keysOf(std::deque<std::string>& keys) {
    // The list is held by reference and used up key by key, so it must outlive the editor. Two
    // reads of one editor go on through the same list, and an empty list means the end of the
    // input.
    return [&keys]() -> std::optional<std::string> {
        if (keys.empty()) return std::nullopt;
        std::string key = keys.front();
        keys.pop_front();
        return key;
    };
}

// Makes one key of each character, so Enter, Backspace and Escape can be written inside the text.
// Extended keys such as F3 are longer strings and have to be added separately.
std::deque<std::string> typed(const std::string& text) {
    std::deque<std::string> keys;
    for (char c : text) keys.emplace_back(1, c);
    return keys;
}

TEST(PromptLine, EditingKeys) {
    struct Case {
        const char* what;
        std::string last;  // the line typed before
        std::deque<std::string> keys;
        TypedLine::Kind kind;
        std::string line;
        // The exact characters the editor echoes, including those that rub out, not the line as it
        // finally looks.
        std::string shown;
    };
    const auto cat = [](std::deque<std::string> a, const std::deque<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // F3 and F1 copy from the last line at the position already reached: after "move", F3 adds " a
    // b" from "copy a b", and after "abcd" it finds nothing left of "ab". Backspace echoes back,
    // blank, back, and does nothing at the start of the line. Escape shows a backslash and starts
    // again on a new line. Of 130 characters typed, the last three are neither kept nor echoed,
    // but Enter still works.
    for (const Case& c : std::vector<Case>{
             {"plain", "", typed("dir /w\r"), TypedLine::Kind::Line, "dir /w", "dir /w\r\n"},
             {"backspace", "", typed("dix\b\br\r"), TypedLine::Kind::Line, "dr",
              "dix\b \b\b \br\r\n"},
             {"backspace_at_start", "", typed("\bx\r"), TypedLine::Kind::Line, "x", "x\r\n"},
             {"escape_drops_the_line", "", typed("bad\x1bok\r"), TypedLine::Kind::Line, "ok",
              "bad\\\r\nok\r\n"},
             {"f3_repeats_the_last_line", "copy a b", cat({F3}, typed("\r")), TypedLine::Kind::Line,
              "copy a b", "copy a b\r\n"},
             {"f3_gives_the_rest", "copy a b", cat(cat(typed("move"), {F3}), typed("\r")),
              TypedLine::Kind::Line, "move a b", "move a b\r\n"},
             {"f1_gives_one_character", "echo", cat({key::F1, key::F1, key::Right}, typed("\r")),
              TypedLine::Kind::Line, "ech", "ech\r\n"},
             {"f3_past_the_last_line", "ab", cat(typed("abcd"), {F3, std::string("\r")}),
              TypedLine::Kind::Line, "abcd", "abcd\r\n"},
             {"ctrl_c_gives_up", "", cat(typed("dir"), {CtrlC}), TypedLine::Kind::Interrupted, "",
              "dir"},
             {"other_keys_are_ignored", "",
              cat({key::Up, key::Home, std::string("\x7f")}, typed("x\r")), TypedLine::Kind::Line,
              "x", "x\r\n"},
             {"end_of_input", "", typed("ex"), TypedLine::Kind::Ended, "ex", "ex"},
             {"at_most_127", "", cat(typed(std::string(130, 'x')), typed("\r")),
              TypedLine::Kind::Line, std::string(127, 'x'), std::string(127, 'x') + "\r\n"},
         }) {
        // The last line is typed in first, since the editor remembers only what it has read
        // itself. An empty one is just Enter.
        std::deque<std::string> keys = typed(c.last + "\r");
        keys.insert(keys.end(), c.keys.begin(), c.keys.end());
        std::ostringstream shown;
        PromptLineEditor editor(keysOf(keys), shown);
        editor.read();  // the line before
        // Drops the echo of the first line, so that the comparison below sees the second read
        // alone.
        shown.str("");
        TypedLine result = editor.read();
        EXPECT_EQ(result.kind, c.kind) << c.what;
        EXPECT_EQ(result.text, c.line) << c.what;
        EXPECT_EQ(shown.str(), c.shown) << c.what;
    }
}

class Prompt : public testing::InTemporaryDirectory {
  protected:
    // The base class is constructed before state_, so the current folder that drivesOfTest maps to
    // C: is already the test's own.
    Prompt() : state_(drivesOfTest(), DosLocation{'C', "\\"}) {}

    static DriveTable drivesOfTest() {
        DriveTable drives;
        drives.map('C', std::filesystem::current_path().string());
        return drives;
    }

    // The whole screen text of a session typed key by key.
    std::string session(std::deque<std::string> keys) {
        // The interpreter and the editor write to this one stream, so prompts, echoed keys and
        // command output appear in the order a user would see them.
        std::ostringstream out;
        std::istringstream in;
        ConsoleHooks hooks;
        // A readable mark stands in for the screen's clear sequence, so the expected text shows
        // where the clearing happened.
        hooks.clearSequence = [] { return std::string("<clear>"); };
        Interpreter interpreter(state_, environment_, out, in, std::move(hooks));
        PromptLineEditor editor(keysOf(keys), out);
        interpreter.runPrompt([&editor] { return editor.read(); });
        return out.str();
    }

    DosState state_;
    DosEnvironment environment_;
};

// The editor echoes nothing for Ctrl-C, as its own test above shows, so the ^C here comes from the
// prompt loop. It appears after a half typed line and after an empty one, and the loop goes on.
// After "prompt $n$g" the prompt is C> with the blank line still before it. Once exit has run, the
// keys of "echo never" are not even echoed.
TEST_F(Prompt, CtrlCShowsANewPromptAndOnlyExitEnds) {
    std::deque<std::string> keys = typed("echo hi\r");
    keys.push_back(F3);
    keys.push_back("\r");
    for (const std::string& key : typed("dir")) keys.push_back(key);
    keys.push_back(CtrlC);
    keys.push_back(CtrlC);
    for (const std::string& key : typed("prompt $n$g\rexit\recho never\r")) keys.push_back(key);
    EXPECT_EQ(session(keys),
              "\r\nC:\\>echo hi\r\nhi\r\n"
              "\r\nC:\\>echo hi\r\nhi\r\n"
              "\r\nC:\\>dir^C"
              "\r\nC:\\>^C"
              "\r\nC:\\>prompt $n$g\r\n"
              "\r\nC>exit\r\n");
}

// After CLS the prompt takes the top line; after anything else it starts with a blank line.
TEST_F(Prompt, AfterClsThePromptIsOnTheTopLine) {
    // With "cls > nul" the clear sequence goes to NUL and the screen keeps its text, so the next
    // prompt begins with a blank line again.
    EXPECT_EQ(session(typed("cls\recho a\rcls > nul\r")),
              "\r\nC:\\>cls\r\n<clear>C:\\>echo a\r\na\r\n"
              "\r\nC:\\>cls > nul\r\n\r\nC:\\>");
}

TEST_F(Prompt, TheEndOfTheInputEndsIt) {
    // The prompt is printed before the keys are found to have run out, so the text ends with a
    // bare prompt and no line end.
    EXPECT_EQ(session(typed("echo a\r")), "\r\nC:\\>echo a\r\na\r\n\r\nC:\\>");
}

}  // namespace
}  // namespace brindle::dos
