#include "dos/launcher.hpp"

#include <filesystem>
#include <sstream>

#include "tests/support/foreign_session.hpp"
#include "tests/support/scoped_environment.hpp"
#include "tests/support/test_support.hpp"

namespace brindle::dos {
namespace {

namespace fs = std::filesystem;
using testing::fileBytes;
using testing::putFile;

// A stand-in menu program: run n logs its arguments and the marker files it finds, then
// leaves the outcome written on line n of PLAN.
constexpr const char* StandInMenu = R"SH(#!/bin/sh
n=$(( $(cat RUNS 2>/dev/null || echo 0) + 1 ))
echo $n > RUNS
left=$(ls | grep -i -E '^(shell\.bat|config\.xxx|exit2dos\.xxx|exit2dos\.bat)$' | tr '\n' ' ')
echo "run $n [$*] left:$left" >> LOG
case "$(sed -n "${n}p" PLAN)" in
  selection) printf '@echo off\r\nCD\\\r\necho selection %s>> \\LOG\r\n' $n > Shell.bat ;;
  configuration) printf 'XXX\r\n' > CONFIG.XXX ;;
  exit) printf 'XX\r\n' > EXIT2DOS.XXX; printf 'echo exit batch>> LOG\r\n' > EXIT2DOS.BAT ;;
  fatal) printf 'XXX\r\n' > EXIT2DOS.XXX; printf 'echo must not run>> LOG\r\n' > EXIT2DOS.BAT ;;
  keys) kill -INT $PPID; kill -QUIT $PPID; printf 'XXX\r\n' > CONFIG.XXX ;;
  lockcheck) flock -n SESSION.LCK true && echo lock free >> LOG || echo lock held >> LOG
             printf 'XX\r\n' > EXIT2DOS.XXX ;;
esac
)SH";

constexpr const char* StandInEditor = "#!/bin/sh\necho editor >> LOG\n";

// The installation folder is C:\ of a drive that is the test's folder.
class Launcher : public testing::InTemporaryDirectory {
  protected:
    Launcher() {
        environment_.set("BRINDLE_DRIVE_C", directory_.path().string());
        environment_.set("COMSPEC", std::string(BRINDLE_BIN_DIR) + "/command_com");
        putProgram("MENU.EXE", StandInMenu);
        putProgram("zk_conf.exe", StandInEditor);
    }

    void putProgram(const std::string& name, const std::string& script) {
        putFile(name, script);
        fs::permissions(name, fs::perms::owner_all);
    }

    int launch(const std::vector<std::string>& plan) {
        std::string lines;
        for (const std::string& outcome : plan) lines += outcome + "\n";
        putFile("PLAN", lines);
        return runLauncher(messages_);
    }

    // LOG without the CR of the lines the interpreter wrote.
    std::string log() const {
        std::string text = fileBytes("LOG");
        std::erase(text, '\r');
        return text;
    }

    bool anyMarkerLeft() const {
        for (const char* name : {"Shell.bat", "SHELL.BAT", "CONFIG.XXX", "EXIT2DOS.XXX",
                                 "EXIT2DOS.BAT", "exit2dos.xxx"})
            if (fs::exists(name)) return true;
        return false;
    }

    testing::ScopedEnvironment environment_;
    std::ostringstream messages_;
};

TEST_F(Launcher, ActsOnEachOutcomeAndGivesTheTokenAfterAChoiceOnly) {
    EXPECT_EQ(launch({"selection", "configuration", "nothing", "selection", "exit"}), 0);
    EXPECT_EQ(log(),
              "run 1 [] left:\n"
              "selection 1\n"
              "run 2 [KWQ] left:\n"
              "editor\n"
              "run 3 [KWQ] left:\n"
              "run 4 [] left:\n"
              "selection 4\n"
              "run 5 [KWQ] left:\n"
              "exit batch\n");
    EXPECT_FALSE(anyMarkerLeft());
    EXPECT_EQ(messages_.str(), "");
}

TEST_F(Launcher, RemovesStaleFilesFirstAndRunsNoExitBatchAfterAFatalError) {
    putFile("shell.BAT", "@echo stale\r\n");
    putFile("CONFIG.XXX", "XXX\r\n");
    putFile("exit2dos.xxx", "XX\r\n");
    putFile("EXIT2DOS.BAT", "echo stale\r\n");
    EXPECT_EQ(launch({"fatal"}), 0);
    EXPECT_EQ(log(), "run 1 [] left:\n");
    EXPECT_FALSE(anyMarkerLeft());
}

TEST_F(Launcher, StopsAfterCrashesInARow) {
    EXPECT_EQ(launch({"selection", "nothing", "nothing", "nothing", "exit"}), 1);
    EXPECT_EQ(log(),
              "run 1 [] left:\n"
              "selection 1\n"
              "run 2 [KWQ] left:\n"
              "run 3 [] left:\n"
              "run 4 [] left:\n");
    EXPECT_NE(messages_.str().find("3 times"), std::string::npos) << messages_.str();
}

TEST_F(Launcher, OutlivesKeyboardSignals) {
    EXPECT_EQ(launch({"keys", "exit"}), 0);
    EXPECT_EQ(log(), "run 1 [] left:\neditor\nrun 2 [KWQ] left:\nexit batch\n");
}

TEST_F(Launcher, SaysWhenTheMenuProgramCannotStart) {
    fs::remove("MENU.EXE");  // and there is no `menu` beside the test program
    EXPECT_EQ(launch({"exit"}), 1);
    EXPECT_NE(messages_.str().find("cannot start the menu program"), std::string::npos);
}

TEST_F(Launcher, HoldsTheDriveWhileTheMenuRuns) {
    EXPECT_EQ(launch({"lockcheck"}), 0);
    EXPECT_EQ(log(), "run 1 [] left:\nlock held\n");
    testing::ForeignSession next(directory_.path());  // free again once the launcher has ended
}

TEST_F(Launcher, ASecondSessionOnTheDriveIsToldInOneLineAndEnds) {
    testing::ForeignSession other(directory_.path());
    EXPECT_EQ(launch({"exit"}), 1);
    EXPECT_FALSE(fs::exists("LOG")) << "the second session ran the menu";
    EXPECT_EQ(messages_.str().rfind("Brindlemoore is already running on this drive C: (process " +
                                        std::to_string(other.pid()) + ", started ",
                                    0),
              0u)
        << messages_.str();
}

}  // namespace
}  // namespace brindle::dos
