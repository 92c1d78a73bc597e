#include "platform/session_lock.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <sstream>
#include <thread>

#include "tests/support/foreign_session.hpp"
#include "tests/support/scoped_environment.hpp"
#include "tests/support/test_support.hpp"

namespace brindle {
namespace {

using testing::fileBytes;
using testing::ForeignSession;
using testing::ScopedEnvironment;

class SessionLockTest : public testing::InTemporaryDirectory {
  protected:
    std::filesystem::path folder() const { return directory_.path(); }
};

TEST_F(SessionLockTest, TheFirstSessionHoldsItAndNamesItselfInTheLockFile) {
    auto lock = SessionLock::take(folder(), false);
    ASSERT_TRUE(lock);
    EXPECT_TRUE(lock->ownsLock());
    const std::string line = fileBytes(folder() / SessionLockName);
    EXPECT_TRUE(std::regex_match(
        line, std::regex(std::to_string(::getpid()) + R"( \d\d-\d\d-\d{4} \d\d:\d\d:\d\d\n)")))
        << line;
}

TEST_F(SessionLockTest, ASecondSessionIsRefusedAndToldWhoHoldsIt) {
    ForeignSession other(folder());
    SessionHolder holder;
    EXPECT_FALSE(SessionLock::take(folder(), false, &holder));
    EXPECT_EQ(holder.pid, other.pid());
    const std::string line = alreadyRunningLine(holder);
    EXPECT_TRUE(std::regex_match(
        line,
        std::regex("Brindlemoore is already running on this drive C: \\(process " +
                   std::to_string(other.pid()) + R"(, started \d\d-\d\d-\d{4} \d\d:\d\d:\d\d\))")))
        << line;
}

TEST_F(SessionLockTest, ALockOfADeadSessionNeverBlocks) {
    {
        ForeignSession killed(folder());
        killed.kill();
    }
    EXPECT_TRUE(SessionLock::take(folder(), false));
    // A lock file naming a process that is long gone, with nobody holding the lock.
    testing::putFile(folder() / SessionLockName, "999999 01-01-1992 00:00:00\n");
    auto lock = SessionLock::take(folder(), false);
    ASSERT_TRUE(lock);
    EXPECT_TRUE(lock->ownsLock());
}

TEST_F(SessionLockTest, ReleasedWhenTheHolderGoes) {
    { auto lock = SessionLock::take(folder(), false); }
    // A session of another process throws when it cannot take the lock.
    EXPECT_NO_THROW(ForeignSession other(folder()));
}

// The editor run by the launcher, or by the installer: the same session, so it goes on
// without a lock of its own.
TEST_F(SessionLockTest, AProgramOfTheHoldingSessionGoesOn) {
    auto lock = SessionLock::take(folder(), false);
    ASSERT_TRUE(lock);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto inner = SessionLock::take(folder(), false);
        ::_exit(inner && !inner->ownsLock() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(SessionLockTest, ClaimSaysTheLineAndEndsOrWaits) {
    ScopedEnvironment environment;
    environment.unset("BRINDLE_WAIT");
    auto other = std::make_unique<ForeignSession>(folder());
    std::ostringstream refused;
    EXPECT_FALSE(claimSession(folder(), refused));
    const std::string line = refused.str();
    EXPECT_EQ(line.rfind("Brindlemoore is already running on this drive C: (process ", 0), 0u)
        << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);

    environment.set("BRINDLE_WAIT", "1");
    std::thread ender([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        other->end();
    });
    std::ostringstream waited;
    auto lock = claimSession(folder(), waited);
    ender.join();
    ASSERT_TRUE(lock);
    EXPECT_TRUE(lock->ownsLock());
    EXPECT_NE(waited.str().find("waiting until it ends"), std::string::npos) << waited.str();
}

}  // namespace
}  // namespace brindle
