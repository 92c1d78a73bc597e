// The end of a login session: every process that the session's programs started, whether they
// take SIGHUP or ignore it, whether their parent is still there or not, is gone afterwards.
#include "platform/login_session.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/process.hpp"
#include "tests/support/test_support.hpp"

namespace brindle {
namespace {

using testing::fileBytes;

// Not yet ended: there, and no zombie.
bool processLives(long pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return false;
    const char state = line.at(line.rfind(')') + 2);
    return state != 'Z' && state != 'X';
}

long pidIn(const std::string& file) {
    const auto written = [&] { return std::filesystem::exists(file) && !fileBytes(file).empty(); };
    for (int look = 0; look < 500 && !written(); ++look)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return std::stol(fileBytes(file));
}

// Leaves two processes behind whose parent has ended: one that notes SIGHUP in the file
// "hung-up" and ends, and one that ignores SIGHUP. Their pids go to the files "noting" and
// "ignoring" once they are set up.
void leaveTwoOrphans() {
    spawnAndWait("sh", {"-c",
                        "sh -c 'trap \"echo hung-up > hung-up; exit 0\" HUP; echo $$ > noting; "
                        "while :; do sleep 0.05; done' &"
                        "sh -c 'trap \"\" HUP; echo $$ > ignoring; exec sleep 60' &"});
}

class LoginSession : public testing::InTemporaryDirectory {
  protected:
    // A failed test leaves no process behind either.
    void TearDown() override { endDescendants(std::chrono::milliseconds(0)); }
};

TEST_F(LoginSession, EveryDescendantIsHungUpAndThoseLeftAreKilled) {
    const SessionGuard session;  // adopts the orphans
    leaveTwoOrphans();
    const long noting = pidIn("noting");
    const long ignoring = pidIn("ignoring");
    const std::vector<long> before = livingDescendants();
    EXPECT_NE(std::find(before.begin(), before.end(), noting), before.end());
    EXPECT_NE(std::find(before.begin(), before.end(), ignoring), before.end());

    endDescendants();
    EXPECT_EQ(livingDescendants(), std::vector<long>{});
    EXPECT_EQ(fileBytes("hung-up"), "hung-up\n");
    EXPECT_FALSE(processLives(noting));
    EXPECT_FALSE(processLives(ignoring));
}

TEST_F(LoginSession, WithNoDescendantsNothingIsWaitedFor) {
    EXPECT_EQ(livingDescendants(), std::vector<long>{});
    endDescendants();
    EXPECT_EQ(livingDescendants(), std::vector<long>{});
}

// SIGHUP or SIGTERM from outside, while the session's programs run: the descendants are
// ended and so is the process, with 128 + the signal.
TEST_F(LoginSession, AnEndingSignalEndsTheDescendantsAndTheProcess) {
    for (int signal : {SIGHUP, SIGTERM}) {
        SCOPED_TRACE(signal);
        std::filesystem::remove("ignoring");
        std::filesystem::remove("noting");
        EXPECT_EXIT(
            {
                const SessionGuard session;
                leaveTwoOrphans();
                pidIn("ignoring");
                pidIn("noting");
                ::kill(::getpid(), signal);
                for (;;) ::pause();
            },
            ::testing::ExitedWithCode(128 + signal), "");
        EXPECT_FALSE(processLives(pidIn("noting")));
        EXPECT_FALSE(processLives(pidIn("ignoring")));
    }
}

TEST_F(LoginSession, TheGuardPutsTheSignalHandlingBack) {
    { const SessionGuard session; }
    for (int signal : {SIGHUP, SIGTERM}) {
        struct sigaction now {};
        sigaction(signal, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << signal;
    }
}

}  // namespace
}  // namespace brindle
