/*
 * Checks how a command line is handed to a command interpreter: which program is started, with
 * which arguments, and which failures reach the caller. The scripted device records each process
 * asked for, so most tests read the program and arguments from that list and start nothing. Tests
 * that need a real start or a chosen result install an onProcess handler first. COMSPEC picks the
 * interpreter, so a test sets it before calling runCommand.
 */
#include "shared/run_command.hpp"

#include <filesystem>

#include "platform/dos_error.hpp"
#include "platform/process.hpp"
#include "tests/support/scoped_environment.hpp"
#include "tests/support/scripted_device.hpp"
#include "tests/support/test_support.hpp"

namespace brindle {
namespace {

namespace fs = std::filesystem;
using testing::fileBytes;
using testing::putFile;

// C: is the test's folder; C:\BRINDLE is current.
class RunCommand : public testing::InTemporaryDirectory {
  protected:
    // COMSPEC is removed so that the host's own setting cannot choose the interpreter. BRINDLE is
    // made and entered by relative name, which needs the test's folder to be current at this
    // point.
    RunCommand() {
        environment_.set("BRINDLE_DRIVE_C", root().string());
        environment_.unset("COMSPEC");
        fs::create_directory("BRINDLE");
        fs::current_path("BRINDLE");
    }
    // Resolves symbolic links, because the tests compare program paths as plain text.
    fs::path root() const { return fs::canonical(directory_.path()); }

    testing::ScopedEnvironment environment_;
    ScriptedDevice device_;
    // Built from device_, so it must stay declared after it.
    Console console_{device_, {}};
};

TEST_F(RunCommand, DefaultInterpreterIsCommandComOfTheCurrentDrive) {
    putFile(root() / "command.com", "");  // found without regard to case
    runCommand(console_, "del menu.cfg");
    ASSERT_EQ(device_.processes().size(), 1u);
    EXPECT_EQ(device_.processes()[0].program, (root() / "command.com").string());
    // The whole line travels as one argument after /C; splitting it into words is left to the
    // interpreter.
    EXPECT_EQ(device_.processes()[0].arguments, (std::vector<std::string>{"/C", "del menu.cfg"}));
}

// A DOS path is turned into a host path through the drive's folder, and a path that begins with a
// slash is passed on unchanged. Neither file exists, so choosing the program does not depend on
// finding it.
TEST_F(RunCommand, ComspecAsDosPathOrHostPath) {
    environment_.set("COMSPEC", "C:\\DOS\\COMMAND.COM");
    runCommand(console_, "zk_conf.exe");
    environment_.set("COMSPEC", "/opt/shells/command_com");
    runCommand(console_, "zk_conf.exe");
    ASSERT_EQ(device_.processes().size(), 2u);
    EXPECT_EQ(device_.processes()[0].program, (root() / "DOS" / "COMMAND.COM").string());
    EXPECT_EQ(device_.processes()[1].program, "/opt/shells/command_com");
}

TEST_F(RunCommand, LongestLineIs124Characters) {
    runCommand(console_, std::string(124, 'x'));
    try {
        runCommand(console_, std::string(125, 'x'));
        FAIL() << "a 125-character line ran";
    } catch (const DosError& error) {
        EXPECT_STREQ(error.what(), "Illegal function call");
    }
    // The count is still one, so the line that is too long is refused before a process is asked
    // for.
    EXPECT_EQ(device_.processes().size(), 1u);
}

TEST_F(RunCommand, InterpreterOnAnUnmappedDriveCannotStart) {
    environment_.set("COMSPEC", "Q:\\COMMAND.COM");
    EXPECT_THROW(runCommand(console_, "del x"), DosError);
    EXPECT_TRUE(device_.processes().empty());
}

TEST_F(RunCommand, CommandResultIsNotExamined) {
    device_.onProcess([](const ScriptedDevice::ProcessCall&) { return 1; });
    EXPECT_NO_THROW(runCommand(console_, "copy nothing c:\\x"));
}

TEST_F(RunCommand, RealInterpreterMakesTheCopy) {
    environment_.set("COMSPEC", std::string(BRINDLE_BIN_DIR) + "/command_com");
    // This handler really starts the program, so the result can be judged by the file it leaves.
    device_.onProcess([](const ScriptedDevice::ProcessCall& call) {
        return spawnAndWait(call.program, call.arguments);
    });
    putFile("Menu.BAT", "echo off\r\n");
    runCommand(console_, "copy menu.bat c:\\menu.bat > nul");
    // The source is found as Menu.BAT in C:\BRINDLE, and the new file in the root gets its name in
    // capitals.
    EXPECT_EQ(fileBytes(root() / "MENU.BAT"), "echo off\r\n");
}

// Unlike the unmapped drive, C: can be resolved here, so the failure comes only when the handler
// tries to start the program. The caller gets the same kind of error for both.
TEST_F(RunCommand, MissingInterpreterIsAnIllegalFunctionCall) {
    environment_.set("COMSPEC", "C:\\NONE\\COMMAND.COM");
    device_.onProcess([](const ScriptedDevice::ProcessCall& call) {
        return spawnAndWait(call.program, call.arguments);
    });
    try {
        runCommand(console_, "del x");
        FAIL() << "a missing interpreter started";
    } catch (const DosError& error) {
        EXPECT_STREQ(error.what(), "Illegal function call");
    }
}

}  // namespace
}  // namespace brindle
