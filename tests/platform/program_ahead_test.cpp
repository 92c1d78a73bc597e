// Programs started ahead of their turn: nothing of them shows before the turn, the turn lets
// them run to their end, and one that never gets it ends without a trace.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/process.hpp"
#include "platform/unique_fd.hpp"
#include "tests/support/scoped_environment.hpp"

namespace brindle {
namespace {

namespace fs = std::filesystem;

// A shell script that keeps to the turn: it reads the byte from the descriptor it is given and
// only then leaves its mark; without the byte it ends as the programs do.
class AheadScript : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("brindle-ahead-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
        script_ = (folder_ / "program").string();
        writeScript("exit 0");
    }
    void TearDown() override { fs::remove_all(folder_); }

    void writeScript(const std::string& afterTurn) {
        std::ofstream(script_) << "#!/bin/sh\n"
                               << "[ \"$(head -c 1 <&\"$BRINDLE_TURN\" | wc -c)\" = 1 ] || exit 0\n"
                               << "echo \"$*\" > " << mark() << "\n"
                               << afterTurn << "\n";
        fs::permissions(script_, fs::perms::owner_all);
    }
    std::string mark() const { return (folder_ / "mark").string(); }
    std::string markText() const {
        std::ifstream in(mark());
        std::string text;
        std::getline(in, text);
        return text;
    }
    // Time for a program that did not keep to the turn to have shown itself.
    static void letItRun() { std::this_thread::sleep_for(std::chrono::milliseconds(200)); }

    fs::path folder_;
    std::string script_;
};

TEST_F(AheadScript, RunsOnlyOnceItHasItsTurnAndEndsAsItsProgramEnds) {
    writeScript("exit 7");
    std::unique_ptr<ProgramAhead> ahead = ProgramAhead::start(script_, {"one", "two"});
    ASSERT_TRUE(ahead);
    letItRun();
    EXPECT_FALSE(fs::exists(mark()));
    ahead->giveTurn();
    const ChildEnd end = ahead->waitForEnd();
    EXPECT_EQ(end.status, 7);
    EXPECT_FALSE(end.bySignal);
    EXPECT_EQ(markText(), "one two");
}

TEST_F(AheadScript, WithoutItsTurnItEndsUnseenAndIsCollected) {
    long pid = 0;
    {
        std::unique_ptr<ProgramAhead> ahead = ProgramAhead::start(script_, {});
        ASSERT_TRUE(ahead);
        pid = ahead->processId();
    }
    EXPECT_FALSE(fs::exists(mark()));
    // Collected: no zombie is left under that process id.
    EXPECT_NE(::kill(static_cast<pid_t>(pid), 0), 0);
}

TEST_F(AheadScript, OneKilledBeforeItsTurnTakesNone) {
    std::unique_ptr<ProgramAhead> ahead = ProgramAhead::start(script_, {});
    ASSERT_TRUE(ahead);
    ::kill(static_cast<pid_t>(ahead->processId()), SIGKILL);
    for (int look = 0; look < 200 && ahead->stillWaiting(); ++look) letItRun();
    EXPECT_FALSE(ahead->stillWaiting());
    EXPECT_FALSE(ahead->giveTurn());
}

TEST_F(AheadScript, OneThatLetGoOfItsTurnLeavesTheCallerAlive) {
    // The reader is gone when the byte is written: EPIPE, and no SIGPIPE for the caller.
    std::ofstream(script_) << "#!/bin/sh\n"
                           << "eval \"exec $BRINDLE_TURN<&-\"\n"
                           << "touch " << mark() << "\n"
                           << "exec sleep 30\n";
    std::unique_ptr<ProgramAhead> ahead = ProgramAhead::start(script_, {});
    ASSERT_TRUE(ahead);
    for (int look = 0; look < 200 && !fs::exists(mark()); ++look) letItRun();
    ASSERT_TRUE(fs::exists(mark()));
    EXPECT_FALSE(ahead->giveTurn());
    const long pid = ahead->processId();
    ahead.reset();
    // Ended and collected, though it meant to sleep on.
    EXPECT_NE(::kill(static_cast<pid_t>(pid), 0), 0);
}

TEST_F(AheadScript, ServesOnlyTheSameUnchangedFileWithTheSameArguments) {
    std::unique_ptr<ProgramAhead> ahead = ProgramAhead::start(script_, {"KWQ"});
    ASSERT_TRUE(ahead);
    EXPECT_TRUE(ahead->startedAs(script_, {"KWQ"}));
    EXPECT_FALSE(ahead->startedAs(script_, {}));
    EXPECT_FALSE(ahead->startedAs(script_ + "2", {"KWQ"}));
    // A program replaced meanwhile (an upgrade run as a selection) is started anew, also when
    // the new file has the same bytes: an upgrade puts a new file in the old one's place.
    const std::string replacement = script_ + ".new";
    fs::copy_file(script_, replacement);
    fs::rename(replacement, script_);
    EXPECT_FALSE(ahead->startedAs(script_, {"KWQ"}));
}

TEST(ProgramAhead, AProgramThatCannotStartGivesNothing) {
    EXPECT_FALSE(ProgramAhead::start("/nonexistent/program", {}));
}

// The waiting side, as the menu and the interpreter call it first thing.
struct TurnCase {
    const char* name;
    bool turnGiven;
    bool expected;
};

class WaitForTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(WaitForTurn, GoesOnOnlyWithTheTurnAndForgetsTheVariable) {
    int ends[2] = {-1, -1};
    ASSERT_EQ(::pipe(ends), 0);
    UniqueFd writeEnd(ends[1]);
    testing::ScopedEnvironment environment("BRINDLE_TURN", std::to_string(ends[0]));
    if (GetParam().turnGiven) {
        ASSERT_EQ(::write(writeEnd.get(), "\1", 1), 1);
    }
    writeEnd.reset();
    EXPECT_EQ(waitForTurn(), GetParam().expected);
    EXPECT_EQ(std::getenv("BRINDLE_TURN"), nullptr);
    EXPECT_NE(::fcntl(ends[0], F_GETFD), 0) << "the descriptor is closed";
}

INSTANTIATE_TEST_SUITE_P(Cases, WaitForTurn,
                         ::testing::Values(TurnCase{"TurnGiven", true, true},
                                           TurnCase{"StarterGone", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WaitForTurnUnasked, AProgramStartedTheUsualWayGoesOnAtOnce) {
    testing::ScopedEnvironment environment;
    environment.unset("BRINDLE_TURN");
    EXPECT_TRUE(waitForTurn());
}

}  // namespace
}  // namespace brindle
