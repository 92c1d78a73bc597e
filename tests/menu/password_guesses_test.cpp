// Guessing passwords at the four gates: keys typed ahead of a prompt are thrown away, and a
// wrong password makes the next attempt wait, 1 s doubling up to 8 s while guesses stay wrong.
// The waits are read off the scripted clock, which only the program's own waiting advances.
#include <functional>

#include "tests/menu/menu_fixture.hpp"

namespace brindle::testing {
namespace {

constexpr std::int64_t Second = 100;  // hundredths
// What the program does around a wait besides waiting: a poll of the keyboard or two.
constexpr std::int64_t Slack = 50;

struct GateCase {
    const char* name;
    std::vector<std::string> reach;  // the keys that bring up the prompt (again)
    bool reachAgain;                 // the prompt has to be brought up for each attempt
    const char* right;
    std::function<bool(const ScriptedDevice&)> passed;
};

void PrintTo(const GateCase& c, std::ostream* out) {
    *out << c.name;
}

bool leftFile(const char* name) {
    return fileOrNothing(name) != "(missing)";
}

const GateCase GateCases[] = {
    {"Startup", {}, false, "open", [](const ScriptedDevice& d) { return showsMainMenu(d); }},
    {"Exit",
     {key::CtrlX},
     false,
     "leave",
     [](const ScriptedDevice&) { return leftFile("EXIT2DOS.XXX"); }},
    {"Configuration",
     {key::CtrlS},
     false,
     "tune",
     [](const ScriptedDevice&) { return leftFile("CONFIG.XXX"); }},
    {"Selection",
     {"A"},
     true,
     "money",
     [](const ScriptedDevice&) { return leftFile("SHELL.BAT"); }},
};

class GuessTest : public MenuTest {
  protected:
    void SetUp() override {
        ConfigurationValues values = testConfiguration();
        values.StartupPassword = "Open";
        values.ExitPassword = "Leave";
        values.ConfigPassword = "Tune";
        writeConfiguration(values);
        writeMainMenu({makeSelection('A', "Payroll", "C", "\\PAY", "PAY", "MoNeY")});
    }

    // Keys of a script, counted, so that a test can name the key after which it looks.
    std::size_t press(const std::string& key) {
        device_.pressKey(key);
        return pressed_++;
    }
    std::size_t pressAll(const std::vector<std::string>& keys) {
        std::size_t last = pressed_;
        for (const std::string& key : keys) last = press(key);
        return last;
    }
    // The Enter of a typed line, by its index among the keys.
    std::size_t typeLine(std::string_view text) {
        for (char c : text) press(std::string(1, c));
        return press(key::Enter);
    }
    // Passes the start-up gate when a case other than the start-up one comes next.
    void passStartup(const GateCase& gate) {
        if (std::string(gate.name) != "Startup") typeLine("open");
    }
    // How long the program waited between the key at `index` and the next one it took.
    std::int64_t gapAfter(std::size_t index) const {
        const auto& times = device_.keyTimes();
        EXPECT_LT(index + 1, times.size());
        if (index + 1 >= times.size()) return -1;
        return times[index + 1] - times[index];
    }

    std::size_t pressed_ = 0;
};

class EachGate : public GuessTest, public ::testing::WithParamInterface<GateCase> {};

// A paste of the right password sent before the prompt appeared is not an attempt.
TEST_P(EachGate, KeysTypedAheadOfThePromptAreThrownAway) {
    const GateCase& gate = GetParam();
    passStartup(gate);
    pressAll(gate.reach);
    device_.typeAhead(std::string(gate.right) + "\r");
    EXPECT_EQ(runMenu(device_), Ending::KeysRanOut);
    EXPECT_FALSE(gate.passed(device_));
}

// Nor is a paste of wrong ones: the password typed after the prompt passes at once.
TEST_P(EachGate, AWrongPasswordTypedAheadNeitherCountsNorWaits) {
    const GateCase& gate = GetParam();
    passStartup(gate);
    pressAll(gate.reach);
    device_.typeAhead("wrong\r");
    typeLine(gate.right);
    runMenu(device_);
    EXPECT_TRUE(gate.passed(device_));
    EXPECT_LT(device_.clock().hundredths, Second);
}

TEST_P(EachGate, EachWrongPasswordWaitsTwiceAsLongAsTheOneBefore) {
    const GateCase& gate = GetParam();
    passStartup(gate);
    pressAll(gate.reach);
    const std::size_t first = typeLine("guess1");
    if (gate.reachAgain) pressAll(gate.reach);
    const std::size_t second = typeLine("guess2");
    if (gate.reachAgain) pressAll(gate.reach);
    typeLine(gate.right);
    runMenu(device_);
    EXPECT_TRUE(gate.passed(device_));
    EXPECT_GE(gapAfter(first), 1 * Second);
    EXPECT_LT(gapAfter(first), 1 * Second + Slack);
    EXPECT_GE(gapAfter(second), 2 * Second);
    EXPECT_LT(gapAfter(second), 2 * Second + Slack);
}

INSTANTIATE_TEST_SUITE_P(Gates, EachGate, ::testing::ValuesIn(GateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The doubling stops at 8 s, and the guesses of one gate count on at the next.
TEST_F(GuessTest, TheWaitGrowsToEightSecondsAcrossTheGates) {
    typeLine("open");
    press(key::CtrlS);
    std::vector<std::size_t> wrong;
    for (const char* guess : {"a", "b", "c", "d"}) wrong.push_back(typeLine(guess));
    press(key::CtrlX);  // back on the main menu after the fourth
    wrong.push_back(typeLine("e"));
    typeLine("leave");
    EXPECT_EQ(runMenu(device_), Ending::Returned);
    EXPECT_EQ(fileOrNothing("EXIT2DOS.XXX"), "XX\r\n");
    const std::int64_t waits[] = {1, 2, 4, 8, 8};
    for (std::size_t i = 0; i < wrong.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(gapAfter(wrong[i]), waits[i] * Second);
        EXPECT_LT(gapAfter(wrong[i]), waits[i] * Second + Slack);
    }
}

TEST_F(GuessTest, ARightPasswordStartsTheWaitsAgainAtOneSecond) {
    typeLine("x");
    typeLine("y");
    typeLine("open");
    press(key::CtrlX);
    const std::size_t wrong = typeLine("z");
    typeLine("leave");
    EXPECT_EQ(runMenu(device_), Ending::Returned);
    EXPECT_GE(gapAfter(wrong), 1 * Second);
    EXPECT_LT(gapAfter(wrong), 1 * Second + Slack);
}

}  // namespace
}  // namespace brindle::testing
