// Ctrl-S and Ctrl-X: the configuration and exit gates and the files they leave.
#include "platform/screen.hpp"
#include "tests/menu/menu_fixture.hpp"

namespace brindle::testing {
namespace {

class GateTest : public MenuTest {
  protected:
    void start(const ConfigurationValues& values) {
        writeConfiguration(values);
        writeMainMenu(programSelections(3));
    }

    void expectEndedCleared(Ending ending) {
        EXPECT_EQ(ending, Ending::Returned);
        for (int row = 1; row <= 25; ++row) EXPECT_TRUE(rowIsBlank(device_, row)) << row;
        EXPECT_EQ(attributeAt(device_, 12, 40), makeAttribute(7, 0));
    }

    static ConfigurationValues withConfigPassword(const char* password) {
        ConfigurationValues values = testConfiguration();
        values.ConfigPassword = password;
        return values;
    }

    static ConfigurationValues withExitPassword(const char* password) {
        ConfigurationValues values = testConfiguration();
        values.ExitPassword = password;
        return values;
    }
};

TEST_F(GateTest, ConfigurationWithoutPasswordLeavesTheMarkerAtOnce) {
    start(testConfiguration());
    device_.pressKey(key::CtrlS);
    expectEndedCleared(runMenu(device_));
    EXPECT_EQ(fileOrNothing("CONFIG.XXX"), "XXX\r\n");
    EXPECT_EQ(fileOrNothing("EXIT2DOS.XXX"), "(missing)");
}

TEST_F(GateTest, ConfigurationGateShowsItsTexts) {
    start(withConfigPassword("Tune"));
    device_.pressKey(key::CtrlS);
    EXPECT_EQ(runMenu(device_), Ending::KeysRanOut);
    EXPECT_TRUE(showsAt(device_, 7, 27, " * * * W A R N I N G * * * "));
    EXPECT_TRUE(showsAt(device_, 9, 21, "Access to the Configuration is restricted!"));
    EXPECT_TRUE(
        showsAt(device_, 11, 13, "You must know the proper  authorization code to run the"));
    EXPECT_TRUE(
        showsAt(device_, 12, 13, "configuration.  If you wish access to this program, and  ║"));
    EXPECT_TRUE(
        showsAt(device_, 13, 13, "at the current time, you do not, then please speak with"));
    EXPECT_TRUE(showsAt(device_, 14, 32, "the system operator."));
    EXPECT_TRUE(showsAt(device_, 16, 26, "Password [···············]"));
    EXPECT_EQ(device_.screen().cursorRow, 16);
    EXPECT_EQ(device_.screen().cursorColumn, 36);
}

TEST_F(GateTest, ConfigurationPasswordInAnyCaseAndWithBlanks) {
    start(withConfigPassword("Tune"));
    for (const char* typed : {"TUNE", "tune", "   tUnE "}) {
        SCOPED_TRACE(typed);
        std::filesystem::remove("CONFIG.XXX");
        device_ = ScriptedDevice();
        device_.pressKey(key::CtrlS);
        device_.typeLine("wrong");
        device_.typeLine(typed);
        expectEndedCleared(runMenu(device_));
        EXPECT_EQ(fileOrNothing("CONFIG.XXX"), "XXX\r\n");
    }
}

// The fourth wrong password returns to a fresh main menu without a sound; the keys after it
// belong to the main menu, so a fifth prompt never appears.
TEST_F(GateTest, FourWrongConfigurationPasswordsReturnToTheMainMenu) {
    start(withConfigPassword("Tune"));
    device_.pressKey(key::CtrlS);
    for (const char* typed : {"a", "", "tun", "tunes"}) device_.typeLine(typed);
    EXPECT_EQ(runMenu(device_), Ending::KeysRanOut);
    EXPECT_TRUE(showsMainMenu(device_));
    EXPECT_TRUE(showsAt(device_, 11, 35, "Choice A"));
    EXPECT_FALSE(showsAt(device_, 16, 26, "Password"));
    EXPECT_TRUE(device_.tones().empty());
    EXPECT_EQ(fileOrNothing("CONFIG.XXX"), "(missing)");

    ScriptedDevice again;
    again.pressKey(key::CtrlS);
    for (const char* typed : {"a", "b", "c", "d"}) again.typeLine(typed);
    again.pressKey(key::CtrlX);  // no exit password: leaves at once
    EXPECT_EQ(runMenu(again), Ending::Returned);
    EXPECT_EQ(fileOrNothing("EXIT2DOS.XXX"), "XX\r\n");
    EXPECT_EQ(fileOrNothing("CONFIG.XXX"), "(missing)");
}

struct ExitCommandCase {
    const char* command;
    const char* batch;
};

class ExitWithoutPassword : public GateTest,
                            public ::testing::WithParamInterface<ExitCommandCase> {};

TEST_P(ExitWithoutPassword, LeavesBothFilesAndAClearScreen) {
    ConfigurationValues values = testConfiguration();
    values.ExitCommand = GetParam().command;
    start(values);
    device_.pressKey(key::CtrlX);
    expectEndedCleared(runMenu(device_));
    EXPECT_EQ(fileOrNothing("EXIT2DOS.XXX"), "XX\r\n");
    EXPECT_EQ(fileOrNothing("EXIT2DOS.BAT"), GetParam().batch);
    EXPECT_EQ(fileOrNothing("CONFIG.XXX"), "(missing)");
}

INSTANTIATE_TEST_SUITE_P(ExitCommands, ExitWithoutPassword,
                         ::testing::Values(ExitCommandCase{"cd\\", "cd\\\r\n"},
                                           ExitCommandCase{"", "\r\n"},
                                           ExitCommandCase{"  echo bye  ", "echo bye\r\n"},
                                           ExitCommandCase{"top -d 5", "top -d 5\r\n"},
                                           ExitCommandCase{"CD\\", "CD\\\r\n"}));

TEST_F(GateTest, ExitGateShowsItsTexts) {
    start(withExitPassword("Leave"));
    device_.pressKey(key::CtrlX);
    EXPECT_EQ(runMenu(device_), Ending::KeysRanOut);
    EXPECT_TRUE(showsAt(device_, 7, 27, " * * * W A R N I N G * * * "));
    EXPECT_TRUE(showsAt(device_, 9, 13, "Access to DOS is restricted to authorized persons ONLY!"));
    EXPECT_TRUE(
        showsAt(device_, 11, 12, "You must know the proper  authorization code to exit from"));
    EXPECT_TRUE(
        showsAt(device_, 12, 13, "this program.  If you wish access to  this program, and  ║"));
    EXPECT_TRUE(
        showsAt(device_, 13, 13, "at the current time, you do not, then please speak with"));
    EXPECT_TRUE(showsAt(device_, 14, 32, "the system operator."));
    EXPECT_TRUE(showsAt(device_, 16, 28, "Password [···············]"));
    EXPECT_EQ(device_.screen().cursorRow, 16);
    EXPECT_EQ(device_.screen().cursorColumn, 38);
}

TEST_F(GateTest, ExitPasswordOnTheFourthTryInAnyCase) {
    start(withExitPassword("Leave"));
    device_.pressKey(key::CtrlX);
    for (const char* typed : {"x", "", "leav", " lEAVe  "}) device_.typeLine(typed);
    expectEndedCleared(runMenu(device_));
    EXPECT_EQ(fileOrNothing("EXIT2DOS.XXX"), "XX\r\n");
    EXPECT_EQ(fileOrNothing("EXIT2DOS.BAT"), "cd\\\r\n");
}

struct FailedExitCase {
    const char* name;
    const char* startupPassword;
    std::vector<std::string> arguments;
    bool locksOut;
};

void PrintTo(const FailedExitCase& c, std::ostream* out) {
    *out << c.name;
}

class FourWrongExitPasswords : public GateTest,
                               public ::testing::WithParamInterface<FailedExitCase> {};

TEST_P(FourWrongExitPasswords, LockOutOnlyWhenTheStartupGateWouldAsk) {
    ConfigurationValues values = withExitPassword("Leave");
    values.StartupPassword = GetParam().startupPassword;
    start(values);
    if (*GetParam().startupPassword != '\0' && GetParam().arguments.empty()) {
        device_.typeLine("openup");
    }
    device_.pressKey(key::CtrlX);
    for (const char* typed : {"a", "b", "c", "d"}) device_.typeLine(typed);
    const Ending ending = runMenu(device_, GetParam().arguments);

    if (GetParam().locksOut) {
        EXPECT_EQ(ending, Ending::LockedOut);
        EXPECT_TRUE(showsAt(device_, 7, 27, " * * * W A R N I N G * * * "));
        EXPECT_TRUE(
            showsAt(device_, 10, 15, "The passwords that you have entered are not correct!"));
        EXPECT_TRUE(showsAt(device_, 13, 29, "* * * F A I L E D * * *"));
        EXPECT_EQ(textAt(device_, 16, 11, 58), std::string(58, ' '));
        EXPECT_EQ(device_.tones(), shortAlarm());
    } else {
        EXPECT_EQ(ending, Ending::KeysRanOut);
        EXPECT_TRUE(showsMainMenu(device_));
        EXPECT_TRUE(device_.tones().empty());
    }
    EXPECT_EQ(fileOrNothing("EXIT2DOS.XXX"), "(missing)");
    EXPECT_EQ(fileOrNothing("EXIT2DOS.BAT"), "(missing)");
}

INSTANTIATE_TEST_SUITE_P(
    StartupSettings, FourWrongExitPasswords,
    ::testing::Values(FailedExitCase{"StartupPasswordNoToken", "OpenUp", {}, true},
                      FailedExitCase{"StartupPasswordWithToken", "OpenUp", {"KWQ"}, false},
                      FailedExitCase{"NoStartupPassword", "", {}, false}));

}  // namespace
}  // namespace brindle::testing
