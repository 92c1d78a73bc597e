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

class SettingsTest : public testing::InTemporaryDirectory {
  protected:
    SettingsTest() {
        for (const char* variable : {ConfigVariable, TemplateVariable, IdleLogoutVariable,
                                     AfterExitVariable, MouseVariable, "BRINDLE_DRIVE_D"})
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

    UserAccount account_{"kiosk", "/home/kiosk", {"kiosk", "staff", "screens"}};
    testing::ScopedEnvironment environment_;
};

TEST_F(SettingsTest, DefaultsWithoutAFile) {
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
    EXPECT_EQ(settingValue(settings, AfterExitVariable), "shell");  // not [group.screens]
    EXPECT_EQ(settingValue(settings, "BRINDLE_DRIVE_D"), "/home/kiosk/data");
    const std::string report = settingsReport(settings);
    EXPECT_NE(report.find("BRINDLE_IDLE_LOGOUT=30 (" + file().string() + ":13 [user.kiosk])"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("BRINDLE_MOUSE=1 (" + file().string() + ":8 [group.staff])"),
              std::string::npos)
        << report;

    environment_.set(IdleLogoutVariable, "0");
    EXPECT_EQ(value(text, IdleLogoutVariable), "0");
}

TEST_F(SettingsTest, EachBadValueOfTheFileGetsOneLineWithItsPlace) {
    const std::string at = file().string() + ":";
    const struct {
        std::string text;
        std::string line;
    } cases[] = {
        {"idle_logout = -1\n", at + "1: idle_logout: whole seconds, 0 for off"},
        {"\n[group.staff]\nidle_logout = \"ten\"\n",
         at + "3: idle_logout: whole seconds, 0 for off"},
        {"[user.x]\nafter_exit = \"bash\"\n", at + "2: after_exit: shell, or empty"},
        {"mouse = 1\n", at + "1: mouse: 0 or 1 (false or true in the settings file)"},
        {"template = \"relative/C\"\n",
         at + "1: template: a folder's absolute path, or empty for none"},
        {"[drives]\nCD = \"/x\"\n", at + "2: drives: CD is no drive letter A to Z"},
        {"[drives]\nD = \"data\"\n",
         at + "2: drives.D: a folder's absolute path, ~ or ~/... for the home folder"},
        {"idle = 5\n", at + "1: unknown key idle"},
        {"[user.kiosk]\nshell = \"/bin/sh\"\n", at + "2: unknown key shell"},
    };
    for (const auto& c : cases) EXPECT_EQ(refusal(c.text), c.line) << c.text;
    EXPECT_EQ(refusal("idle_logout = = 3\n").rfind(at + "1: ", 0), 0u);
}

TEST_F(SettingsTest, EachBadVariableGetsOneLineNamingTheAllowedValues) {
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
        testing::ScopedEnvironment one(c.variable, c.value);
        EXPECT_EQ(refusal(""), c.line);
    }
}

TEST_F(SettingsTest, AnUnreadableFileIsAnErrorAMissingOneIsNot) {
    fs::create_directory(file());
    try {
        settingsInForce({}, account_);
        ADD_FAILURE() << "a folder was read as the settings file";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()).rfind(file().string() + ": cannot be read", 0), 0u)
            << error.what();
    }
}

}  // namespace
}  // namespace brindle::front_door
