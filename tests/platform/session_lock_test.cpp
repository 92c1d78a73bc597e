/*
 * Checks that one session at a time can hold an installation folder, using real processes as
 * rivals. The lock on the folder alone decides who gets in; the holder file in the runtime folder
 * only lets a refused session say who is running. A successful take may still own no lock, when
 * the environment variable shows that the program belongs to the session already holding the
 * folder. The fixture points the runtime folder into the test's own directory, and the tests build
 * on that.
 */
#include "platform/session_lock.hpp"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <regex>
#include <sstream>
#include <thread>

#include "platform/process.hpp"
#include "tests/support/foreign_session.hpp"
#include "tests/support/scoped_environment.hpp"
#include "tests/support/test_support.hpp"

namespace brindle {
namespace {

using testing::fileBytes;
using testing::ForeignSession;
using testing::ScopedEnvironment;

// The installation folder is C in the test's folder; the runtime folder is RUN beside it.
class SessionLockTest : public testing::InTemporaryDirectory {
  protected:
    // The holder variable is cleared because an inherited one could let take() succeed without a
    // lock. Only RUN is made here: the folder inside it is left to the code under test, whose
    // choice of permissions is checked.
    SessionLockTest() {
        std::filesystem::create_directories(folder());
        std::filesystem::create_directories(directory_.path() / "RUN");
        environment_.set("XDG_RUNTIME_DIR", (directory_.path() / "RUN").string());
        environment_.unset(SessionHolderVariable);
    }
    std::filesystem::path folder() const { return directory_.path() / "C"; }
    std::filesystem::path runtime() const { return directory_.path() / "RUN" / "brindlemoore"; }

    ScopedEnvironment environment_;
};

TEST_F(SessionLockTest, TheFirstSessionLocksTheFolderItselfAndNamesItselfInTheRuntimeFolder) {
    testing::putFile(folder() / "SESSION.LCK", "4242 01-01-1992 00:00:00\n");  // an older release's
    auto lock = SessionLock::take(folder(), false);
    ASSERT_TRUE(lock);
    EXPECT_TRUE(lock->ownsLock());
    // The old lock file is gone and no new file has replaced it.
    EXPECT_TRUE(std::filesystem::is_empty(folder()));
    // With -n, flock fails at once instead of waiting, so a non-zero result shows that the folder
    // itself is locked.
    EXPECT_EQ(std::system(("flock -n '" + folder().string() + "' true").c_str()) == 0, false);

    struct stat named {};
    ASSERT_EQ(::stat(folder().c_str(), &named), 0);
    // The name comes from the folder's device and inode numbers, such as 2049-131, so different
    // paths to one folder lead to the same holder file.
    const auto file =
        runtime() / (std::to_string(named.st_dev) + "-" + std::to_string(named.st_ino));
    EXPECT_EQ(holderFilePath(folder()), file);
    const std::string line = fileBytes(file);
    EXPECT_TRUE(std::regex_match(
        line, std::regex(std::to_string(::getpid()) + R"( \d\d-\d\d-\d{4} \d\d:\d\d:\d\d\n)")))
        << line;
    EXPECT_EQ(std::filesystem::status(runtime()).permissions(), std::filesystem::perms::owner_all);
    EXPECT_EQ(environmentValue(SessionHolderVariable), std::to_string(::getpid()));
}

TEST_F(SessionLockTest, ARuntimeFolderOpenToOthersIsNotUsedAndTheLineLeavesTheHolderOut) {
    std::filesystem::create_directory(runtime());
    std::filesystem::permissions(runtime(), std::filesystem::perms::all);
    EXPECT_EQ(holderFilePath(folder()), std::filesystem::path());
    // Started after the runtime folder was opened to all, so this session leaves no holder file
    // either. The lock still refuses the second one, but the pid stays 0 and the line drops its
    // bracketed part.
    ForeignSession other(folder());
    SessionHolder holder;
    EXPECT_FALSE(SessionLock::take(folder(), false, &holder));
    EXPECT_EQ(holder.pid, 0);
    EXPECT_EQ(alreadyRunningLine(holder), "Brindlemoore is already running on this drive C:");
    EXPECT_TRUE(std::filesystem::is_empty(runtime()));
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
        // The kernel drops a flock lock once the holding process is gone, so nothing needs
        // cleaning up first.
        ForeignSession killed(folder());
        killed.kill();
    }
    // This lock is a temporary, released as soon as the check is done, so the folder is free again
    // for the take below.
    EXPECT_TRUE(SessionLock::take(folder(), false));
    // A holder file naming a process that is long gone, with nobody holding the lock.
    testing::putFile(holderFilePath(folder()), "999999 01-01-1992 00:00:00\n");
    auto lock = SessionLock::take(folder(), false);
    ASSERT_TRUE(lock);
    EXPECT_TRUE(lock->ownsLock());
}

TEST_F(SessionLockTest, ReleasedWhenTheHolderGoes) {
    { auto lock = SessionLock::take(folder(), false); }
    // A session of another process throws when it cannot take the lock.
    EXPECT_NO_THROW(ForeignSession other(folder()));
}

// The editor run by the launcher, or by the installer: the same session, as the holder's
// variable tells, so it goes on without a lock of its own. A variable that names a process
// outside this one's ancestors, or none, proves nothing.
TEST_F(SessionLockTest, AProgramOfTheHoldingSessionGoesOnByTheHoldersVariable) {
    auto lock = SessionLock::take(folder(), false);
    ASSERT_TRUE(lock);
    // Tries a take in a forked child and reports by exit status: 0 goes on without a lock of its
    // own, 1 took the lock, 2 was refused, and -1 means the child did not exit normally.
    const auto innerTake = [this](const char* holderVariable) {
        const pid_t child = ::fork();
        if (child == 0) {
            if (holderVariable)
                ::setenv(SessionHolderVariable, holderVariable, 1);
            else
                ::unsetenv(SessionHolderVariable);
            // The child leaves through _exit, so it neither carries on with the rest of the test
            // nor flushes output buffers copied from the parent.
            auto inner = SessionLock::take(folder(), false);
            ::_exit(!inner ? 2 : inner->ownsLock() ? 1 : 0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    // The pid is read before the fork, so it names the child's parent, which holds the lock.
    EXPECT_EQ(innerTake(std::to_string(::getpid()).c_str()), 0);
    EXPECT_EQ(innerTake(nullptr), 2);
    EXPECT_EQ(innerTake("1"), 2);
    EXPECT_EQ(innerTake("x"), 2);
}

TEST_F(SessionLockTest, ClaimSaysTheLineAndEndsOrWaits) {
    ScopedEnvironment& environment = environment_;
    environment.unset("BRINDLE_WAIT");
    auto other = std::make_unique<ForeignSession>(folder());
    std::ostringstream refused;
    EXPECT_FALSE(claimSession(folder(), refused));
    const std::string line = refused.str();
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(line.rfind("Brindlemoore is already running on this drive C: (process ", 0), 0u)
        << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);

    environment.set("BRINDLE_WAIT", "1");
    // The claim below blocks this thread, so another one has to end the rival session.
    std::thread ender([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        other->end();
    });
    std::ostringstream waited;
    auto lock = claimSession(folder(), waited);
    // Joined before the assertion, which returns from the test on failure: destroying a thread
    // that is still joinable would terminate the whole test program.
    ender.join();
    ASSERT_TRUE(lock);
    EXPECT_TRUE(lock->ownsLock());
    EXPECT_NE(waited.str().find("waiting until it ends"), std::string::npos) << waited.str();
}

}  // namespace
}  // namespace brindle
