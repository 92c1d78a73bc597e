/*
 * Starts real shells and programs through spawnAndWait and checks what comes back: an exit status,
 * 128 plus a signal number, or a DosError. Most scripts go through the shell helper as sh -c, so a
 * script can send signals to itself or to its parent, which is this test program. Relative file
 * names rest on the fixture's temporary folder being the current one.
 */
#include "platform/process.hpp"

#include <csignal>
#include <filesystem>

#include "platform/dos_error.hpp"
#include "tests/support/scoped_environment.hpp"
#include "tests/support/test_support.hpp"

namespace brindle {
namespace {

namespace fs = std::filesystem;
using testing::fileBytes;
using testing::putFile;

class Process : public testing::InTemporaryDirectory {};

int shell(const std::string& script, const SpawnOptions& options = {}) {
    return spawnAndWait("sh", {"-c", script}, options);
}

TEST_F(Process, ReturnsTheExitStatus) {
    EXPECT_EQ(shell("exit 0"), 0);
    EXPECT_EQ(shell("exit 7"), 7);
}

TEST_F(Process, ChildEndedBySignalGives128Plus) {
    EXPECT_EQ(shell("kill -TERM $$"), 128 + SIGTERM);
}

TEST_F(Process, StoppedChildIsContinued) {
    // A stopped shell gets to its exit only if someone continues it, so a status of 3 proves the
    // wait noticed the stop and resumed the child; otherwise this call would hang.
    EXPECT_EQ(shell("kill -STOP $$; exit 3"), 3);
    EXPECT_EQ(shell("kill -TSTP $$; exit 4"), 4);
}

TEST_F(Process, CallerSurvivesKeyboardSignalsAndKeepsItsHandling) {
    // Without the shield the test program itself would end here.
    EXPECT_EQ(shell("kill -INT $PPID; kill -QUIT $PPID; exit 5"), 5);
    // With a null new action, sigaction only reads the handling in force.
    struct sigaction now {};
    sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

TEST_F(Process, ChildGetsDefaultSignalHandlingBack) {
    // Ignored signals stay ignored across exec. Unless the child's handling is reset before that,
    // the shell would outlive its own SIGINT and end with 0.
    KeyboardSignalsIgnored ignored;
    EXPECT_EQ(shell("kill -INT $$; exit 0"), 128 + SIGINT);
}

TEST_F(Process, KeyboardSignalsIgnoredPutsTheOldHandlingBack) {
    {
        KeyboardSignalsIgnored ignored;
        struct sigaction during {};
        sigaction(SIGTSTP, nullptr, &during);
        EXPECT_EQ(during.sa_handler, SIG_IGN);
    }
    struct sigaction after {};
    sigaction(SIGTSTP, nullptr, &after);
    EXPECT_EQ(after.sa_handler, SIG_DFL);
}

TEST_F(Process, ProgramsThatCannotStart) {
    putFile("plain.txt", "not a program");
    for (const std::string& program :
         {std::string("/no/such/program"), std::string("no-such-program-anywhere"),
          (directory_.path() / "plain.txt").string(), std::string("")}) {
        try {
            spawnAndWait(program, {});
            ADD_FAILURE() << program << " started";
        } catch (const DosError& error) {
            EXPECT_STREQ(error.what(), "Illegal function call") << program;
        }
    }
    SpawnOptions missingFolder;
    missingFolder.workingDirectory = "/no/such/folder";
    EXPECT_THROW(spawnAndWait("true", {}, missingFolder), DosError);
}

TEST_F(Process, WorkingDirectoryAndRedirection) {
    fs::create_directory("sub");
    putFile("in.txt", "b\na\n");
    SpawnOptions options;
    options.workingDirectory = "sub";
    options.inputFile = "in.txt";
    options.outputFile = "out.txt";
    EXPECT_EQ(shell("pwd; sort", options), 0);
    // The files are named from the caller's folder although the child runs in sub: pwd prints sub,
    // while in.txt and out.txt lie beside it.
    EXPECT_EQ(fileBytes("out.txt"), fs::canonical("sub").string() + "\na\nb\n");
    options.workingDirectory.clear();
    options.inputFile.clear();
    options.appendOutput = true;
    shell("echo more", options);
    EXPECT_EQ(fileBytes("out.txt"), fs::canonical("sub").string() + "\na\nb\nmore\n");
    EXPECT_EQ(fs::current_path(), directory_.path());
}

TEST_F(Process, EnvironmentAndOwnFolder) {
    testing::ScopedEnvironment environment;
    environment.set("BRINDLE_TEST_VALUE", "x y");
    environment.unset("BRINDLE_TEST_UNSET");
    EXPECT_EQ(environmentValue("BRINDLE_TEST_VALUE"), "x y");
    EXPECT_EQ(environmentValue("BRINDLE_TEST_UNSET"), "");
    EXPECT_TRUE(fs::exists(fs::path(executableFolder()) / "dos_tests"));
}

}  // namespace
}  // namespace brindle
