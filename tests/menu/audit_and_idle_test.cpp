// What the menu program writes to the audit log, the note it leaves for the launcher's line
// of a selection, and its idle logout.
#include <string>
#include <vector>

#include "shared/launcher_contract.hpp"
#include "tests/menu/menu_fixture.hpp"
#include "tests/support/scoped_environment.hpp"

namespace brindle::testing {
namespace {

using Audit = ScriptedDevice::AuditRecord;

// Builds the complete expected record, facility and text, so comparing it for equality also proves
// that nothing typed was appended after the gate's name.
Audit wrongPassword(const char* gate) {
    return {AuditFacility::AuthPriv, std::string("event=password-wrong gate=") + gate};
}

struct GateCase {
    const char* gate;
    // Null for the selection gate, whose password is held in the selection's own record instead of
    // in the configuration; the test branches on this.
    std::string ConfigurationValues::*password;
    std::string key;  // that opens the gate; none for the start-up gate
};

void PrintTo(const GateCase& c, std::ostream* out) {
    *out << c.gate;
}

class WrongPassword : public MenuTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(WrongPassword, IsLoggedUnderItsGateAndNeverWithWhatWasTyped) {
    ConfigurationValues values = testConfiguration();
    std::vector<SelectionRecord> selections = programSelections(2);
    if (GetParam().password) {
        values.*GetParam().password = "OPENUP";
    } else {
        selections[0] = makeSelection('A', "Choice A", "C", "\\APPS", "RUNA", "OPENUP");
    }
    writeConfiguration(values);
    writeMainMenu(selections);
    // The start-up gate asks before the menu takes a key, so its case has none to press.
    if (!GetParam().key.empty()) device_.pressKey(GetParam().key);
    device_.typeLine("secret-guess");
    if (!GetParam().password) device_.pressKey("A");  // the box comes again from the menu
    // Differs from OPENUP only in case, so it is accepted and the expected list stays at the one
    // record for the first try.
    device_.typeLine("openup");
    runMenu(device_);
    EXPECT_EQ(device_.auditLines(), (std::vector<Audit>{wrongPassword(GetParam().gate)}));
}

INSTANTIATE_TEST_SUITE_P(
    Gates, WrongPassword,
    ::testing::Values(GateCase{"startup", &ConfigurationValues::StartupPassword, ""},
                      GateCase{"config", &ConfigurationValues::ConfigPassword, key::CtrlS},
                      GateCase{"exit", &ConfigurationValues::ExitPassword, key::CtrlX},
                      GateCase{"selection", nullptr, "A"}),
    [](const auto& info) { return std::string(info.param.gate); });

TEST_F(MenuTest, TheLockOutIsLoggedAfterTheThirdWrongPassword) {
    ConfigurationValues values = testConfiguration();
    values.StartupPassword = "OPENUP";
    writeConfiguration(values);
    writeMainMenu(programSelections(1));
    for (int attempt = 0; attempt < 3; ++attempt) device_.typeLine("wrong");
    EXPECT_EQ(runMenu(device_), Ending::LockedOut);
    // Order matters in this comparison: each failed try has its own record, and the lock-out comes
    // as a fourth one, not in place of the third.
    EXPECT_EQ(device_.auditLines(),
              (std::vector<Audit>{wrongPassword("startup"),
                                  wrongPassword("startup"),
                                  wrongPassword("startup"),
                                  {AuditFacility::AuthPriv, "event=lockout"}}));
}

// SHELL.XXX: the menu and letter the selection was chosen by, and its fields trimmed.
TEST_F(MenuTest, ASelectionLeavesItsNoteBesideShellBat) {
    writeConfiguration(testConfiguration());
    std::vector<SelectionRecord> selections = programSelections(2);
    selections[1] = makeSelection('B', "Tools", "");  // a submenu
    writeMainMenu(selections);
    writeSelections("SUBMENU.B",
                    {makeSelection('A', "Editor", "D", "\\EDIT"),
                     makeSelection('Z', "Word \"Pro\"", "c", "\\WP 5", "WP REPORT")},
                    12);

    device_.pressKey("a");
    EXPECT_EQ(runMenu(device_), Ending::Returned);
    EXPECT_EQ(fileOrNothing("SHELL.XXX"), "main\r\nA\r\nChoice A\r\nC\r\n\\APPS\r\nRUNA\r\n");

    // A fresh device, because the first one has spent its key and holds the screen of the finished
    // run.
    ScriptedDevice submenu;
    submenu.pressKey("b");
    // The first b opens submenu B, the second takes its second entry. That record stores the
    // letter Z, yet the note says B: the letter comes from the entry's place in the list.
    submenu.pressKey("b");
    EXPECT_EQ(runMenu(submenu), Ending::Returned);
    EXPECT_EQ(fileOrNothing("SHELL.XXX"), "B\r\nB\r\nWord \"Pro\"\r\nc\r\n\\WP 5\r\nWP REPORT\r\n");
}

class IdleMenu : public MenuTest {
  protected:
    // With a limit of 20 seconds and a clock moved on 100 hundredths a look, twenty looks in a row
    // without a key reach the limit.
    IdleMenu() : limit_("BRINDLE_IDLE_LOGOUT", "20") {
        device_.setPollAdvance(100);  // one second a look at the keyboard
    }

    void expectLoggedOut(Ending ending) {
        EXPECT_EQ(ending, Ending::IdleLoggedOut);
        // Looks at the last record alone, as a wrong password may have been logged before the
        // logout.
        EXPECT_EQ(device_.auditLines().back(), (Audit{AuditFacility::User, "event=idle-logout"}));
        // As a hang-up: no file for the launcher, so no exit command runs.
        for (const char* file : {"EXIT2DOS.XXX", "EXIT2DOS.BAT", "Shell.bat", "CONFIG.XXX"})
            EXPECT_EQ(fileOrNothing(file), "(missing)") << file;
    }

    ScopedEnvironment limit_;
};

TEST_F(IdleMenu, TheMainMenuEndsAfterTheSecondsWithoutAKey) {
    writeConfiguration(testConfiguration());
    writeMainMenu(programSelections(2));
    device_.idlePolls(10);
    device_.pressKey("M");  // no selection: nothing happens, but the count starts again
    // Far more looks than the limit needs, so the run ends by the logout and not by the script
    // running out.
    device_.idlePolls(100);
    expectLoggedOut(runMenu(device_));
    // Ten idle looks, one that finds M, then the full twenty: 3100 hundredths. Had M not restarted
    // the count, the run would have ended at 2000.
    EXPECT_EQ(device_.clock().hundredths, (10 + 1 + 20) * 100);
    EXPECT_TRUE(showsMainMenu(device_));
}

TEST_F(IdleMenu, TheGatesPasswordPromptsEndSoToo) {
    ConfigurationValues values = testConfiguration();
    values.StartupPassword = "OPENUP";
    writeConfiguration(values);
    writeMainMenu(programSelections(1));
    device_.typeLine("wrong");  // the wait for the next attempt is no idle time
    device_.idlePolls(100);
    expectLoggedOut(runMenu(device_));
    EXPECT_EQ(device_.auditLines().front(), wrongPassword("startup"));
}

TEST_F(IdleMenu, TheLockOutScreenStaysAsItIs) {
    ConfigurationValues values = testConfiguration();
    values.StartupPassword = "OPENUP";
    writeConfiguration(values);
    writeMainMenu(programSelections(1));
    for (int attempt = 0; attempt < 3; ++attempt) device_.typeLine("wrong");
    // The limit is set here as well, yet the ending stays LockedOut and no idle-logout record
    // follows the lock-out.
    EXPECT_EQ(runMenu(device_), Ending::LockedOut);
    EXPECT_EQ(device_.auditLines().back(), (Audit{AuditFacility::AuthPriv, "event=lockout"}));
}

}  // namespace
}  // namespace brindle::testing
