// The questions of COPY and DEL as a user meets them: COPY asks before it replaces a file at the
// prompt, not in a batch file nor on a line given with /C (as the system's own copies are),
// COPYCMD and /Y, /-Y change that; DEL /P asks for each file.
#include <filesystem>
#include <sstream>
#include <string>

#include "dos/command/interpreter.hpp"
#include "tests/support/scoped_environment.hpp"
#include "tests/support/test_support.hpp"

namespace brindle::dos {
namespace {

namespace fs = std::filesystem;
using testing::crlf;
using testing::fileBytes;
using testing::putFile;

// The three ways a line reaches the interpreter: typed, from a batch file, or straight after /C.
// The default for asking depends on which it is.
enum class RunFrom { Prompt, Batch, CommandOption };

struct QuestionCase {
    // Becomes the name of the test, so it must be unique and hold letters, digits and underscores
    // only.
    const char* what;
    RunFrom from;
    const char* copycmd;  // "" leaves COPYCMD unset
    const char* line;     // at the prompt, in T.BAT, or after /C
    const char* keys;     // what the input holds after the line
    bool asked;
    const char* bAfter;  // B.TXT afterwards (it held "old")
};

class FileQuestions : public testing::InTemporaryDirectory,
                      public ::testing::WithParamInterface<QuestionCase> {
  protected:
    FileQuestions() {
        environment_.set("BRINDLE_DRIVE_C", directory_.path().string());
        // A COPYCMD of whoever runs the tests would change the defaults under test.
        environment_.unset("COPYCMD");
        // The names are relative: the temporary folder is the current one as well as drive C:.
        putFile("A.TXT", "new");
        putFile("B.TXT", "old");
    }

    std::string run(const QuestionCase& c) {
        if (*c.copycmd) environment_.set("COPYCMD", c.copycmd);
        std::ostringstream out;
        // At the prompt the line and the answers share one input, as in "copy a.txt b.txt", a line
        // end, then "n". Elsewhere the line comes by file or argument, and the input holds the
        // answers alone.
        std::istringstream in(c.from == RunFrom::Prompt ? std::string(c.line) + "\n" + c.keys
                                                        : std::string(c.keys));
        if (c.from == RunFrom::Prompt) {
            // Without arguments the interpreter reads lines from the input and returns when it
            // ends, so no "exit" is needed.
            runInterpreter({}, out, in);
        } else if (c.from == RunFrom::Batch) {
            // "@echo off" keeps the commands themselves out of the output, which two tests compare
            // whole.
            putFile("T.BAT", crlf({"@echo off", c.line}));
            runInterpreter({"/C", "t.bat"}, out, in);
        } else {
            runInterpreter({"/C", c.line}, out, in);
        }
        return out.str();
    }

    testing::ScopedEnvironment environment_;
};

TEST_P(FileQuestions, AskWhereDosAskedAndDoWhatTheAnswerSays) {
    const QuestionCase& c = GetParam();
    const std::string shown = run(c);
    // Searched for rather than compared, because the output also holds the prompt and the copy's
    // own lines.
    EXPECT_EQ(shown.find("Overwrite C:\\B.TXT (Yes/No/All)?") != std::string::npos, c.asked)
        << shown;
    EXPECT_EQ(fileBytes("B.TXT"), c.bAfter);
}

// Keys that are no answer are passed over: in "xq9n" the n decides. In batch_does_not_ask the n
// stays unread and the file is replaced, which tells "not asked" from "asked and refused". The
// cases with a pipe take their answer from echo, not from the input.
INSTANTIATE_TEST_SUITE_P(
    Copy, FileQuestions,
    ::testing::Values(
        QuestionCase{"prompt_no", RunFrom::Prompt, "", "copy a.txt b.txt", "n", true, "old"},
        QuestionCase{"prompt_yes", RunFrom::Prompt, "", "copy a.txt b.txt", "Y", true, "new"},
        QuestionCase{"prompt_other_keys_passed_over", RunFrom::Prompt, "", "copy a.txt b.txt",
                     "xq9n", true, "old"},
        QuestionCase{"prompt_y_switch", RunFrom::Prompt, "", "copy /y a.txt b.txt", "", false,
                     "new"},
        QuestionCase{"prompt_copycmd_y", RunFrom::Prompt, "/Y", "copy a.txt b.txt", "", false,
                     "new"},
        QuestionCase{"prompt_switch_wins_over_copycmd", RunFrom::Prompt, "/Y",
                     "copy a.txt b.txt /-y", "n", true, "old"},
        QuestionCase{"batch_does_not_ask", RunFrom::Batch, "", "copy a.txt b.txt", "n", false,
                     "new"},
        QuestionCase{"batch_minus_y_from_a_pipe", RunFrom::Batch, "",
                     "echo n| copy /-y a.txt b.txt", "", true, "old"},
        QuestionCase{"batch_copycmd_minus_y", RunFrom::Batch, "/-Y", "echo all| copy a.txt b.txt",
                     "", true, "new"},
        // The editor's and the installer's copies: nobody there to answer.
        QuestionCase{"command_option_ignores_copycmd", RunFrom::CommandOption, "/-Y",
                     "copy a.txt b.txt > nul", "", false, "new"},
        QuestionCase{"command_option_minus_y", RunFrom::CommandOption, "", "copy /-y a.txt b.txt",
                     "n", true, "old"},
        QuestionCase{"end_of_input_is_no", RunFrom::Prompt, "", "copy a.txt b.txt", "", true,
                     "old"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(FileQuestions, AllAnswersTheQuestionsAfterIt) {
    fs::create_directory("SUB");
    putFile("SUB/A.TXT", "a");
    putFile("SUB/B.TXT", "b");
    putFile("C.TXT", "c");
    // run() reads neither asked nor bAfter, so their values here mean nothing. /-y is needed
    // because a batch file would not ask by itself.
    QuestionCase c{"", RunFrom::Batch, "", "echo a| copy /-y *.txt sub", "", true, ""};
    // A.TXT and B.TXT both exist in SUB, but "a" at the first question settles the second as well;
    // C.TXT is new there and needs no question. The answer is shown as a capital.
    EXPECT_EQ(run(c),
              "A.TXT\r\nOverwrite C:\\SUB\\A.TXT (Yes/No/All)?A\r\nB.TXT\r\nC.TXT\r\n"
              "        3 file(s) copied\r\n");
    EXPECT_EQ(fileBytes("SUB/A.TXT"), "new");
    EXPECT_EQ(fileBytes("SUB/B.TXT"), "old");
    EXPECT_EQ(fileBytes("SUB/C.TXT"), "c");
}

TEST_F(FileQuestions, DeleteAsksForEachFileWithP) {
    fs::create_directory("SUB");
    putFile("SUB/ONE.TXT", "1");
    putFile("SUB/TWO.TXT", "2");
    // Each question takes one key without waiting for Enter, so "yn" answers two: y for ONE.TXT, n
    // for TWO.TXT.
    QuestionCase c{"", RunFrom::Batch, "", "echo yn| del /p sub\\*.*", "", false, ""};
    EXPECT_EQ(run(c),
              "C:\\SUB\\ONE.TXT,    Delete (Y/N)?Y\r\nC:\\SUB\\TWO.TXT,    Delete (Y/N)?N\r\n");
    EXPECT_FALSE(fs::exists("SUB/ONE.TXT"));
    EXPECT_TRUE(fs::exists("SUB/TWO.TXT"));
}

}  // namespace
}  // namespace brindle::dos
