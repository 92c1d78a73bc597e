// The settings table: the file's top level, the first matching group and the user's own
// table, the environment over all of them, and one line for every bad value.
#include "front/settings.hpp"

#include <filesystem>
#include <stdexcept>
#include <string>

#include "tests/support/scoped_environment.hpp"
#include "tests/support/test_support.hpp"

namespace brindle::front_door {
namespace {

namespace fs = std::filesystem;

// Gives each test a settings file of its own and a fixed user, so the result depends on the text a
// test writes and the variables it sets. Tests go through read, value or refusal, which write the
// file anew at each call.
class SettingsTest : public testing::InTemporaryDirectory {
  protected:
    SettingsTest() {
        // The environment beats the file, so a variable left over from the machine would hide the
        // value a test has written. ConfigVariable is cleared with the rest and then pointed at
        // the test's file.
        for (const char* variable : {ConfigVariable, TemplateVariable, IdleLogoutVariable,
                                     AfterExitVariable, MouseVariable, "BRINDLE_DRIVE_D",
                                     "BRINDLE_PRN", "BRINDLE_COM1", "BRINDLE_COM2", "BRINDLE_COM4"})
            environment_.unset(variable);
        environment_.set(ConfigVariable, file().string());
    }
    fs::path file() const { return directory_.path() / "brindlemoore.conf"; }

    std::vector<Setting> read(const std::string& text) {
        testing::putFile(file(), text);
        return settingsInForce({}, account_);
    }
    // The one line a bad value gets.
    std::string refusal(const std::string& text) {
        // A text that is accepted yields "(accepted)" instead of an error's words, so a comparison
        // with an expected refusal fails and shows why.
        try {
            read(text);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "(accepted)";
    }
    std::string value(const std::string& text, const char* variable) {
        return settingValue(read(text), variable);
    }

    // The user is in both staff and screens, in this order, which lets a test tell the account's
    // order from the file's. The home folder is what ~ in a path stands for, so "~/data" gives
    // /home/kiosk/data.
    UserAccount account_{"kiosk", "/home/kiosk", {"kiosk", "staff", "screens"}};
    testing::ScopedEnvironment environment_;
};

TEST_F(SettingsTest, DefaultsWithoutAFile) {
    // No file has been written yet, and remove accepts that. ConfigVariable still names the path,
    // so this is the case of a settings file that is named but missing.
    fs::remove(file());
    const std::vector<Setting> settings = settingsInForce({}, account_);
    EXPECT_EQ(settingValue(settings, IdleLogoutVariable), "0");
    EXPECT_EQ(settingValue(settings, AfterExitVariable), "");
    EXPECT_EQ(settingValue(settings, MouseVariable), "1");
    EXPECT_EQ(settingValue(settings, TemplateVariable), "");
    EXPECT_EQ(
        settingsReport(settings).find("BRINDLE_IDLE_LOGOUT=0 (the default)\n") != std::string::npos,
        true)
        << settingsReport(settings);
}

// The user's own table over the first group of the file that the user is in, over the top.
TEST_F(SettingsTest, UserOverFirstMatchingGroupOverTopLevel) {
    const std::string text =
        "idle_logout = 60\nmouse = false\nafter_exit = \"shell\"\n"
        "[group.others]\nidle_logout = 1\n"
        "[group.staff]\nidle_logout = 300\nmouse = true\n"
        "[group.screens]\nidle_logout = 900\nafter_exit = \"\"\n"
        "[user.kiosk]\nidle_logout = 30\n"
        "[user.kiosk.drives]\nD = \"~/data\"\n"
        "[user.somebody]\nidle_logout = 5\n";
    const std::vector<Setting> settings = read(text);
    EXPECT_EQ(settingValue(settings, IdleLogoutVariable), "30");
    EXPECT_EQ(settingValue(settings, MouseVariable), "1");          // [group.staff], the first one
    // [group.staff] is the first match and sets no after_exit, so the search goes on to the top
    // level and not to the next group. The empty value of [group.screens] never comes into play.
    EXPECT_EQ(settingValue(settings, AfterExitVariable), "shell");  // not [group.screens]
    EXPECT_EQ(settingValue(settings, "BRINDLE_DRIVE_D"), "/home/kiosk/data");
    const std::string report = settingsReport(settings);
    EXPECT_NE(report.find("BRINDLE_IDLE_LOGOUT=30 (" + file().string() + ":13 [user.kiosk])"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("BRINDLE_MOUSE=1 (" + file().string() + ":8 [group.staff])"),
              std::string::npos)
        << report;

    // The variable wins with 0 although the file gives 30, so a user can switch the limit off with
    // it.
    environment_.set(IdleLogoutVariable, "0");
    EXPECT_EQ(value(text, IdleLogoutVariable), "0");
}

// Which table gives the value in force, key by key: the user's own table, else the first
// group table of the file that names one of the user's groups (in the file's order, not the
// account's), else the top level.
TEST_F(SettingsTest, TheStrongestTableThatSetsAKeyGivesItsValue) {
    // `origin` is the end of the place in the report: a bare line number for the top level,
    // otherwise the number and the table. A value from [user.kiosk.drives] is reported under
    // [user.kiosk]. In the fourth case screens stands first in the file and gives 900, although
    // the account lists staff before it.
    const struct {
        const char* name;
        std::string text;
        const char* variable;
        const char* value;
        std::string origin;  // after the file's path
    } cases[] = {
        {"the top level alone", "idle_logout = 60\n", IdleLogoutVariable, "60", ":1"},
        {"a group the user is not in", "idle_logout = 60\n[group.others]\nidle_logout = 1\n",
         IdleLogoutVariable, "60", ":1"},
        {"a group over the top level", "idle_logout = 60\n[group.staff]\nidle_logout = 300\n",
         IdleLogoutVariable, "300", ":3 [group.staff]"},
        {"the first matching group of the file",
         "[group.screens]\nidle_logout = 900\n[group.staff]\nidle_logout = 300\n",
         IdleLogoutVariable, "900", ":2 [group.screens]"},
        {"the first matching group, even where it lacks the key",
         "idle_logout = 60\n[group.staff]\nmouse = true\n[group.screens]\nidle_logout = 900\n",
         IdleLogoutVariable, "60", ":1"},
        {"the user over the group",
         "[user.kiosk]\nidle_logout = 30\n[group.staff]\nidle_logout = 300\n", IdleLogoutVariable,
         "30", ":2 [user.kiosk]"},
        {"another user's table",
         "[group.staff]\nidle_logout = 300\n[user.other]\nidle_logout = 5\n", IdleLogoutVariable,
         "300", ":2 [group.staff]"},
        {"the group where the user's table lacks the key",
         "[group.staff]\nmouse = false\n[user.kiosk]\nidle_logout = 30\n", MouseVariable, "0",
         ":2 [group.staff]"},
        {"the user's drive over the group's",
         "[drives]\nD = \"/top\"\n[group.staff.drives]\nD = \"/group\"\n"
         "[user.kiosk.drives]\nD = \"~/mine\"\n",
         "BRINDLE_DRIVE_D", "/home/kiosk/mine", ":6 [user.kiosk]"},
        {"the top level's drive where no table sets that letter",
         "[drives]\nD = \"/top\"\n[group.staff.drives]\nE = \"/group\"\n"
         "[user.kiosk.drives]\nF = \"/mine\"\n",
         "BRINDLE_DRIVE_D", "/top", ":2"},
    };
    for (const auto& c : cases) {
        const std::vector<Setting> settings = read(c.text);
        EXPECT_EQ(settingValue(settings, c.variable), c.value) << c.name;
        // For the first case this makes BRINDLE_IDLE_LOGOUT=60, then the file's path and :1 in
        // brackets. The line end is part of the search, so nothing may follow the place.
        const std::string line =
            std::string(c.variable) + "=" + c.value + " (" + file().string() + c.origin + ")\n";
        EXPECT_NE(settingsReport(settings).find(line), std::string::npos)
            << c.name << "\n"
            << settingsReport(settings);
    }
}

// Each fault of a value, refused in one line with its place, wherever it stands: at the top
// level, in a group or user table that applies to the user, and in one that does not (the
// whole file is checked, so that a mistake shows before it reaches its user).
TEST_F(SettingsTest, ThePrinterAndTheSerialLinesAreSettings) {
    // The printer's text is taken as it stands, with its blanks, while the ~ of a serial line
    // becomes the home folder. A line that is not set reads as empty, as com2 shows.
    const std::string text =
        "printer = \"lpr -P office\"\ncom1 = \"/dev/ttyS0\"\n[user.kiosk]\ncom4 = \"~/line\"\n";
    EXPECT_EQ(value(text, "BRINDLE_PRN"), "lpr -P office");
    EXPECT_EQ(value(text, "BRINDLE_COM1"), "/dev/ttyS0");
    EXPECT_EQ(value(text, "BRINDLE_COM4"), "/home/kiosk/line");
    EXPECT_EQ(value("", "BRINDLE_COM2"), "");
    environment_.set("BRINDLE_PRN", "/tmp/printed.txt");
    EXPECT_EQ(value(text, "BRINDLE_PRN"), "/tmp/printed.txt");
}

TEST_F(SettingsTest, EachBadValueOfTheFileGetsOneLineWithItsPlace) {
    // The number 10000000000 is a whole one but does not fit 32 bits, and it gets the same answer
    // as a negative one. mouse = 1 is refused because the file wants true or false; 0 and 1 are
    // the variable's form.
    const struct {
        const char* table;  // "" or "drives", inside the table it is placed in
        const char* line;
        const char* what;  // nullptr: the TOML reader's own words
    } faults[] = {
        {"", "idle_logout = -1", "idle_logout: whole seconds, 0 for off"},
        {"", "idle_logout = \"ten\"", "idle_logout: whole seconds, 0 for off"},
        {"", "idle_logout = 1.5", "idle_logout: whole seconds, 0 for off"},
        {"", "idle_logout = 10000000000", "idle_logout: whole seconds, 0 for off"},
        {"", "after_exit = \"bash\"", "after_exit: shell, or empty"},
        {"", "after_exit = true", "after_exit: shell, or empty"},
        {"", "mouse = 1", "mouse: 0 or 1 (false or true in the settings file)"},
        {"", "mouse = \"yes\"", "mouse: 0 or 1 (false or true in the settings file)"},
        {"", "template = \"relative/C\"", "template: a folder's absolute path, or empty for none"},
        {"", "template = 3", "template: a folder's absolute path, or empty for none"},
        {"", "com2 = \"ttyS1\"", "com2: a host device's absolute path, or empty"},
        {"", "printer = 3",
         "printer: a command that reads the text, or a file's path; empty for lp"},
        {"", "idle = 5", "unknown key idle"},
        {"", "shell = \"/bin/sh\"", "unknown key shell"},
        {"", "drives = 3", "drives must be a table, one letter a drive"},
        {"", "idle_logout = = 3", nullptr},
        {"drives", "CD = \"/x\"", "drives: CD is no drive letter A to Z"},
        {"drives", "D = \"data\"",
         "drives.D: a folder's absolute path, ~ or ~/... for the home folder"},
        {"drives", "D = \"~other/data\"",
         "drives.D: a folder's absolute path, ~ or ~/... for the home folder"},
        {"drives", "D = \"\"",
         "drives.D: a folder's absolute path, ~ or ~/... for the home folder"},
        {"drives", "D = 4", "drives.D: a folder's absolute path, ~ or ~/... for the home folder"},
    };
    // The last two tables do not apply to the account, and a fault in them has to be refused just
    // like one in the others.
    const std::string places[] = {"", "group.staff", "user.kiosk", "group.others", "user.other"};
    for (const auto& fault : faults) {
        for (const std::string& place : places) {
            std::string table = place;
            // Builds the table's name with a dot only where both parts exist: "drives" at the top
            // level, "group.staff.drives" inside a group.
            if (*fault.table) table += (table.empty() ? "" : ".") + std::string(fault.table);
            const std::string header = table.empty() ? "" : "[" + table + "]\n";
            const std::string text = header + fault.line + "\n";
            // Without a header the faulty line is the first of the file, with one it is the
            // second.
            const std::string at = file().string() + ":" + (header.empty() ? "1" : "2") + ": ";
            const std::string line = refusal(text);
            // For broken TOML only the path and the line number are compared, since the words
            // after them belong to the TOML library.
            if (fault.what)
                EXPECT_EQ(line, at + fault.what) << text;
            else
                EXPECT_EQ(line.rfind(at, 0), 0u) << text << line;
        }
    }
}

// The group and user tables themselves: tables of tables, one level deep.
TEST_F(SettingsTest, EachFaultOfTheTablesGetsOneLineWithItsPlace) {
    const std::string at = file().string() + ":";
    const struct {
        std::string text;
        std::string line;
    } cases[] = {
        {"group = 3\n", at + "1: group must be a table of [group.NAME] tables"},
        {"user = \"kiosk\"\n", at + "1: user must be a table of [user.NAME] tables"},
        {"[group]\nstaff = 3\n", at + "2: group.staff must be a table"},
        {"[user]\nkiosk = true\n", at + "2: user.kiosk must be a table"},
        {"[user.kiosk.user.kiosk]\nmouse = true\n", at + "1: unknown key user"},
        {"[group.staff]\ngroup = 3\n", at + "2: unknown key group"},
        {"[user.kiosk.drives]\nD = \"/a\"\n[user.kiosk]\nbogus = 1\n", at + "4: unknown key bogus"},
    };
    for (const auto& c : cases) EXPECT_EQ(refusal(c.text), c.line) << c.text;
}

TEST_F(SettingsTest, EachBadVariableGetsOneLineNamingTheAllowedValues) {
    // A variable has no line in a file, so its name and value stand where the place would be. The
    // escape byte in the template's value is shown as ^[, which keeps it from acting on the
    // terminal that prints the message.
    const struct {
        const char* variable;
        const char* value;
        std::string line;
    } cases[] = {
        {IdleLogoutVariable, "5m", "BRINDLE_IDLE_LOGOUT=5m: whole seconds, 0 for off"},
        {AfterExitVariable, "bash", "BRINDLE_AFTER_EXIT=bash: shell, or empty"},
        {MouseVariable, "yes", "BRINDLE_MOUSE=yes: 0 or 1 (false or true in the settings file)"},
        {TemplateVariable, "C\x1b[2J",
         "BRINDLE_TEMPLATE=C^[[2J: a folder's absolute path, or empty for none"},
    };
    for (const auto& c : cases) {
        // Set for this one round of the loop, with an empty file, so the variable under test is
        // the only thing that can be refused.
        testing::ScopedEnvironment one(c.variable, c.value);
        EXPECT_EQ(refusal(""), c.line);
    }
}

TEST_F(SettingsTest, AnUnreadableFileIsAnErrorAMissingOneIsNot) {
    // A folder under the file's name exists but cannot be read as a file, and must not pass for a
    // missing one, which would quietly give the defaults.
    fs::create_directory(file());
    try {
        settingsInForce({}, account_);
        ADD_FAILURE() << "a folder was read as the settings file";
    } catch (const std::runtime_error& error) {
        // Only the start of the message is compared, up to "cannot be read"; what follows is left
        // open.
        EXPECT_EQ(std::string(error.what()).rfind(file().string() + ": cannot be read", 0), 0u)
            << error.what();
    }
}

}  // namespace
}  // namespace brindle::front_door
