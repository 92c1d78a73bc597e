#include "dos/launcher.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "shared/idle_logout.hpp"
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
  lockcheck) flock -n . true && echo lock free >> LOG || echo lock held >> LOG
             ls | grep -i -q '^session\.lck$' && echo lock file >> LOG
             echo "holder $BRINDLE_SESSION_HOLDER" >> LOG
             printf 'XX\r\n' > EXIT2DOS.XXX ;;
  ownkeys) kill -INT $$; kill -QUIT $$; kill -TSTP $$; printf 'XXX\r\n' > CONFIG.XXX ;;
  interrupted) printf '@echo off\r\nSELFINT\r\necho after the program>> LOG\r\n' > Shell.bat ;;
  missing) printf '@echo off\r\nC:\r\nCD\\\r\nNOSUCHPROGRAM a b\r\nC:\r\nCD\\\r\n' > Shell.bat ;;
  baddir) printf '@echo off\r\nC:\r\nCD\\NOWHERE\r\nFAILING\r\n' > Shell.bat ;;
  failing) printf '@echo off\r\nFAILING\r\n' > Shell.bat ;;
  noted) printf 'A\r\nC\r\nWord "Pro"\r\nD\r\n\\WP 5\r\nEXIT3 REPORT\r\n' > SHELL.XXX
         printf '@echo off\r\nEXIT3 REPORT\r\n' > Shell.bat ;;
  idle) exit 129 ;;
  idleeditor) printf 'XXX\r\n' > CONFIG.XXX; touch EDITOR.IDLE ;;
  killed) printf '@echo off\r\nKILLER\r\n' > Shell.bat ;;
  background) printf '@echo off\r\nLEAVER\r\n' > Shell.bat ;;
  writesconfig) printf '@echo off\r\nCONFWRIT\r\n' > Shell.bat ;;
  alive) for f in KILLER.PID LEAVER.PID; do
           [ -f $f ] && { kill -0 $(cat $f) 2>/dev/null && echo "$f alive" || echo "$f gone"; } >> LOG
         done
         printf 'XX\r\n' > EXIT2DOS.XXX ;;
esac
)SH";

constexpr const char* StandInEditor =
    "#!/bin/sh\necho editor >> LOG\n[ -f EDITOR.IDLE ] && exit 129\nexit 0\n";
// A selection's program that ends with errorlevel 3.
constexpr const char* ExitingWith3 = "#!/bin/sh\nexit 3\n";
// A selection's program that kills its interpreter (as top's k would) and reads on; one that
// leaves a program behind and ends normally; one that writes the editor's marker itself.
constexpr const char* InterpreterKiller =
    "#!/bin/sh\necho $$ > KILLER.PID\nkill -KILL $PPID\nexec sleep 600\n";
constexpr const char* BackgroundLeaver = "#!/bin/sh\nsleep 600 &\necho $! > LEAVER.PID\n";
constexpr const char* ConfigWriter = "#!/bin/sh\nprintf 'XXX\\r\\n' > CONFIG.XXX\n";
// A selection's program: a keyboard signal ends it as it ends any host program.
constexpr const char* SelfInterrupting = "#!/bin/sh\nkill -INT $$\necho survived >> LOG\n";
// A selection's program that runs and fails.
constexpr const char* Failing = "#!/bin/sh\necho failing ran >> LOG\nexit 3\n";

// The installation folder is C:\ of a drive that is the test's folder.
class Launcher : public testing::InTemporaryDirectory {
  protected:
    Launcher() {
        environment_.set("BRINDLE_DRIVE_C", directory_.path().string());
        environment_.set("COMSPEC", std::string(BRINDLE_BIN_DIR) + "/command_com");
        // Who holds the drive is told in a runtime folder of the test's own.
        fs::create_directory("RUN");
        environment_.set("XDG_RUNTIME_DIR", (directory_.path() / "RUN").string());
        environment_.unset(SessionHolderVariable);
        putProgram("MENU.EXE", StandInMenu);
        putProgram("zk_conf.exe", StandInEditor);
        putProgram("SELFINT", SelfInterrupting);
        putProgram("FAILING", Failing);
        putProgram("EXIT3", ExitingWith3);
        putProgram("KILLER", InterpreterKiller);
        putProgram("LEAVER", BackgroundLeaver);
        putProgram("CONFWRIT", ConfigWriter);
    }

    ~Launcher() override {
        for (const char* file : {"KILLER.PID", "LEAVER.PID"})
            if (fs::exists(file)) ::kill(std::stoi(fileBytes(file)), SIGKILL);
    }

    void putProgram(const std::string& name, const std::string& script) {
        putFile(name, script);
        fs::permissions(name, fs::perms::owner_all);
    }

    int launch(const std::vector<std::string>& plan) {
        std::string lines;
        for (const std::string& outcome : plan) lines += outcome + "\n";
        putFile("PLAN", lines);
        return runLauncher(
            messages_, [this](int seconds) { pauses_.push_back(seconds); },
            [this](AuditFacility facility, const std::string& line) {
                EXPECT_EQ(facility, AuditFacility::User);
                audit_.push_back(line);
            },
            [this] {
                messages_ << "<key>";
                return ++keysAwaited_ <= keysTyped_;
            });
    }

    // LOG without the CR of the lines the interpreter wrote.
    std::string log() const {
        std::string text = fileBytes("LOG");
        std::erase(text, '\r');
        return text;
    }

    bool anyMarkerLeft() const {
        for (const char* name : {"Shell.bat", "SHELL.BAT", "SHELL.ERR", "CONFIG.XXX",
                                 "EXIT2DOS.XXX", "EXIT2DOS.BAT", "exit2dos.xxx"})
            if (fs::exists(name)) return true;
        return false;
    }

    testing::ScopedEnvironment environment_;
    std::ostringstream messages_;
    std::vector<int> pauses_;
    int keysAwaited_ = 0;
    int keysTyped_ = 1000;  // the key waits that get a key; the later ones meet the idle logout
    std::vector<std::string> audit_;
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
    EXPECT_EQ(messages_.str(),
              "ZK_START: the menu program ended without a choice (1 time in a row); starting it "
              "again in 1 second.\n");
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

TEST_F(Launcher, TriesAgainAfterCrashesWithAGrowingPauseUntilTheExitMarker) {
    EXPECT_EQ(launch({"selection", "nothing", "nothing", "nothing", "nothing", "nothing", "nothing",
                      "nothing", "selection", "nothing", "exit"}),
              0);
    EXPECT_EQ(log(),
              "run 1 [] left:\n"
              "selection 1\n"
              "run 2 [KWQ] left:\n"
              "run 3 [] left:\n"
              "run 4 [] left:\n"
              "run 5 [] left:\n"
              "run 6 [] left:\n"
              "run 7 [] left:\n"
              "run 8 [] left:\n"
              "run 9 [] left:\n"
              "selection 9\n"
              "run 10 [KWQ] left:\n"
              "run 11 [] left:\n"
              "exit batch\n");
    // A choice in between starts the pauses from one second again.
    EXPECT_EQ(pauses_, (std::vector<int>{1, 2, 4, 8, 16, 30, 30, 1}));
    const std::string messages = messages_.str();
    EXPECT_NE(messages.find("ZK_START: the menu program ended without a choice (7 times in a "
                            "row); starting it again in 30 seconds.\n"),
              std::string::npos)
        << messages;
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 8) << "one line a pause";
}

TEST_F(Launcher, LogsEachSelectionFromTheNoteTheMenuLeftWithItsStatusAndTime) {
    EXPECT_EQ(launch({"noted", "selection", "exit"}), 0);
    ASSERT_EQ(audit_.size(), 2u);
    EXPECT_EQ(audit_[0],
              "event=selection menu=A entry=C description=\"Word \\\"Pro\\\"\" drive=D "
              "dir=\"\\\\WP 5\" command=\"EXIT3 REPORT\" status=3 seconds=0");
    // A menu that left no note still has its run logged.
    EXPECT_EQ(audit_[1],
              "event=selection menu= entry= description= drive= dir= command= status=0 seconds=0");
    EXPECT_FALSE(fs::exists("SHELL.XXX"));
}

TEST_F(Launcher, TheIdleLogoutOfTheMenuOrTheEditorEndsItAsAHangUp) {
    EXPECT_EQ(launch({"selection", "idle", "exit"}), 129);
    EXPECT_EQ(log(), "run 1 [] left:\nselection 1\nrun 2 [KWQ] left:\n");
    fs::remove("RUNS");
    fs::remove("LOG");
    EXPECT_EQ(launch({"idleeditor", "exit"}), 129);
    EXPECT_EQ(log(), "run 1 [] left:\neditor\n");
    EXPECT_FALSE(anyMarkerLeft());
}

TEST_F(Launcher, OutlivesKeyboardSignals) {
    EXPECT_EQ(launch({"keys", "exit"}), 0);
    EXPECT_EQ(log(), "run 1 [] left:\neditor\nrun 2 [KWQ] left:\nexit batch\n");
}

TEST_F(Launcher, StartsTheSystemWithKeyboardSignalsIgnoredAndTheSelectionWithout) {
    EXPECT_EQ(launch({"ownkeys", "interrupted", "exit"}), 0);
    EXPECT_EQ(log(),
              "run 1 [] left:\n"
              "editor\n"
              "run 2 [KWQ] left:\n"
              "after the program\n"
              "run 3 [KWQ] left:\n"
              "exit batch\n");
    EXPECT_TRUE(pauses_.empty());
}

// The interpreter of a selection killed: what the selection runs is hung up before the menu
// comes back; a program left behind by a selection that ended normally goes on.
TEST_F(Launcher, EndsWhatASelectionRunsWhenItsInterpreterIsKilled) {
    EXPECT_EQ(launch({"background", "killed", "alive"}), 0);
    EXPECT_EQ(log(),
              "run 1 [] left:\n"
              "run 2 [KWQ] left:\n"
              "run 3 [KWQ] left:\n"
              "KILLER.PID gone\n"
              "LEAVER.PID alive\n");
}

TEST_F(Launcher, RunsTheEditorOnlyForTheMenusOwnMarker) {
    EXPECT_EQ(launch({"writesconfig", "exit"}), 0);
    EXPECT_EQ(log(), "run 1 [] left:\nrun 2 [KWQ] left:\nexit batch\n");
}

TEST_F(Launcher, KeepsTheMessageOfASelectionThatCouldNotStartUntilAKey) {
    EXPECT_EQ(launch({"missing", "baddir", "failing", "exit"}), 0);
    // The program that ran and failed comes back at once; the one behind the CD that failed
    // runs, as in DOS, and the message stays.
    EXPECT_EQ(log(),
              "run 1 [] left:\n"
              "run 2 [KWQ] left:\n"
              "failing ran\n"
              "run 3 [KWQ] left:\n"
              "failing ran\n"
              "run 4 [KWQ] left:\n"
              "exit batch\n");
    EXPECT_EQ(keysAwaited_, 2);
    EXPECT_EQ(
        messages_.str(),
        "Press any key to return to the menu<key>\nPress any key to return to the menu<key>\n");
}

TEST_F(Launcher, TheIdleLogoutCountsWhileTheMessageIsShown) {
    keysTyped_ = 0;
    EXPECT_EQ(launch({"missing", "exit"}), IdleLogoutStatus);
    EXPECT_EQ(log(), "run 1 [] left:\n") << "no menu after the idle logout";
    EXPECT_FALSE(anyMarkerLeft());
}

// The launcher run by a user who may not write in the test's folder: the superuser gives up
// its rights in a child process first. Its exit status and messages come back.
std::pair<int, std::string> launchWithoutWriteRights(const fs::path& folder) {
    fs::permissions(folder, fs::perms(0555));
    int output[2];
    if (::pipe(output) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(output[0]);
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
        std::ostringstream messages;
        const int status = runLauncher(messages, [](int) {});
        const std::string text = messages.str();
        if (::write(output[1], text.data(), text.size()) < 0) ::_exit(98);
        ::_exit(status);
    }
    ::close(output[1]);
    std::string text;
    char buffer[512];
    for (ssize_t got; (got = ::read(output[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, got);
    ::close(output[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    fs::permissions(folder, fs::perms::owner_all);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

TEST_F(Launcher, RefusesAnInstallationFolderItCannotWrite) {
    putFile("PLAN", "exit\n");
    const auto [status, messages] = launchWithoutWriteRights(directory_.path());
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(fs::exists("RUNS")) << "no menu may run";
    EXPECT_EQ(messages, "ZK_START: cannot write in the installation folder " +
                            directory_.path().string() +
                            "; the menu needs to write its files there.\n");
}

TEST_F(Launcher, SaysWhenTheMenuProgramCannotStart) {
    fs::remove("MENU.EXE");  // and there is no `menu` beside the test program
    EXPECT_EQ(launch({"exit"}), 1);
    EXPECT_NE(messages_.str().find("cannot start the menu program"), std::string::npos);
}

TEST_F(Launcher, HoldsTheDriveWhileTheMenuRuns) {
    EXPECT_EQ(launch({"lockcheck"}), 0);
    // The lock is on the folder itself; the menu knows it is its session's by the holder's pid.
    EXPECT_EQ(log(), "run 1 [] left:\nlock held\nholder " + std::to_string(::getpid()) + "\n");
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
