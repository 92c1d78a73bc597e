// The batch runner fed from strings: its line source, environment and drive table are the
// test's own.
#include <sstream>

#include "dos/command/expansion.hpp"
#include "dos/command/interpreter.hpp"
#include "tests/support/test_support.hpp"

namespace brindle::dos {
namespace {

using testing::crlf;

class BatchRunner : public testing::InTemporaryDirectory {
  protected:
    BatchRunner() : state_(drivesOfTest(), DosLocation{'C', "\\"}) {}

    static DriveTable drivesOfTest() {
        DriveTable drives;
        drives.map('C', std::filesystem::current_path().string());
        return drives;
    }

    std::string run(const std::string& text, std::vector<std::string> parameters = {"T"},
                    const std::string& input = "") {
        std::ostringstream out;
        std::istringstream in(input);
        // No hooks are passed, so these tests run on the interpreter's defaults, without a Ctrl-C
        // check or host search path from the test.
        Interpreter interpreter(state_, environment_, out, in);
        interpreter.runBatch(BatchText::fromBytes(text), std::move(parameters));
        return out.str();
    }

    DosState state_;
    DosEnvironment environment_;
};

TEST_F(BatchRunner, ExpandsParametersAndTheEnvironmentItIsGiven) {
    environment_.set("GREETING", "hello");
    EXPECT_EQ(run(crlf({"@echo off", "echo %greeting% %1 %2 50%%"}), {"T", "a", "b"}),
              "hello a b 50%\r\n");
}

// Ctrl-Z ends the batch in the middle of its line: what stands before it still runs, and "echo
// two" is never reached.
TEST_F(BatchRunner, StopsAtCtrlZAndCutsLongLines) {
    const std::string longLine = "echo " + std::string(200, 'x');
    EXPECT_EQ(run("@echo off\r\n" + longLine + "\r\necho one\x1A\r\necho two\r\n"),
              std::string(122, 'x') + "\r\none\r\n");
}

// N gains an x on each pass, so the third pass leaves the loop. The brackets keep the left side of
// the comparison from being empty on the first. The second :done is merely passed over as the
// batch runs on.
TEST_F(BatchRunner, GotoTakesTheFirstOfEqualLabelsBackwardsAndForwards) {
    EXPECT_EQ(run(crlf({"@echo off", "set N=", ":again", "echo pass %N%",
                        "if [%N%]==[xx] goto done", "set N=%N%x", "goto AGAIN", ":done",
                        "echo first done", ":done", "echo second done"})),
              "pass \r\npass x\r\npass xx\r\nfirst done\r\nsecond done\r\n");
}

// The limit holds after expansion: the typed line has 11 characters, but grows to 155 and is cut
// to 127, five of them "echo ".
TEST_F(BatchRunner, AnExpandedLineIsCutAt127Characters) {
    environment_.set("LONG", std::string(150, 'y'));
    EXPECT_EQ(run(crlf({"@echo off", "echo %LONG%"})), std::string(122, 'y') + "\r\n");
}

// The file is read again for each line, as DOS did: lines that the batch file adds to itself
// run, and a GOTO finds a label added while it runs.
TEST_F(BatchRunner, ABatchFileReadALineAtATimeSeesWhatIsAddedToIt) {
    testing::putFile("GROW.BAT",
                     crlf({"@echo off", "echo echo added>> grow.bat", "echo :later>> grow.bat",
                           "echo echo after the label>> grow.bat", "goto later"}));
    std::ostringstream out;
    std::istringstream in;
    Interpreter interpreter(state_, environment_, out, in);
    // Started by name so that it is read from disk; text handed to runBatch could not grow.
    interpreter.runTypedLine("grow");
    EXPECT_EQ(out.str(), "after the label\r\n");
    interpreter.runTypedLine("echo off");
    // Drops the first batch's output, so the next check sees only ADD.BAT's.
    out.str("");
    testing::putFile("ADD.BAT", crlf({"@echo off", "echo echo added>> add.bat", "echo first"}));
    interpreter.runTypedLine("add");
    EXPECT_EQ(out.str(), "first\r\nadded\r\n");
}

// Both batches have :start and :end, in opposite order, so label positions kept from the first
// would lead the second astray.
TEST_F(BatchRunner, GotoInABatchThatTookThePlaceOfAnotherFindsItsOwnLabels) {
    std::filesystem::create_directory("SUB");
    testing::putFile("NEXT.BAT", crlf({"@echo off", "goto end", ":start", "echo wrong", ":end",
                                       "echo next ended"}));
    EXPECT_EQ(run(crlf({"@echo off", "goto start", ":end", "echo not here", ":start", "next"})),
              "next ended\r\n");
}

TEST(Expansion, BatchLinesAndTypedLines) {
    DosEnvironment environment;
    environment.set("NAME", "v");
    const std::vector<std::string> parameters = {"zero", "one"};
    struct Case {
        const char* line;
        const char* batch;
        const char* typed;
    };
    // In a batch line an unset name becomes nothing and a lone percent sign is dropped; a typed
    // line leaves both as they are and has no parameters. In the FOR case the text between the two
    // percent signs is taken as one unset name, which leaves "for f". This is why batch files
    // double the sign.
    for (const Case& c : {Case{"%name%", "v", "v"}, Case{"%1%2", "one", "%1%2"},
                          Case{"100%%", "100%", "100%%"}, Case{"50% off", "50 off", "50% off"},
                          Case{"%none%x", "x", "%none%x"}, Case{"%0", "zero", "%0"},
                          Case{"for %f in (a) do echo %f", "for f", "for %f in (a) do echo %f"}}) {
        EXPECT_EQ(expandBatchLine(c.line, parameters, environment), c.batch) << c.line;
        EXPECT_EQ(expandTypedLine(c.line, environment), c.typed) << c.line;
    }
}

}  // namespace
}  // namespace brindle::dos
