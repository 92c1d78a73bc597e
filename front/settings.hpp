#pragma once
// The settings of brindlemoore: one table of BRINDLE_* variables, each also a key of the
// settings file (TOML, read here only). A variable set in the environment wins over the file;
// in the file a user's own [user.NAME] table wins over the first [group.NAME] table of one of
// the user's groups, which wins over the top level. The programs brindlemoore starts read
// only the variables, which it sets for every key the environment does not set.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/user_account.hpp"

namespace brindle::front_door {

inline constexpr const char* ConfigVariable = "BRINDLE_CONFIG";
inline constexpr const char* TemplateVariable = "BRINDLE_TEMPLATE";
inline constexpr const char* IdleLogoutVariable = "BRINDLE_IDLE_LOGOUT";
inline constexpr const char* AfterExitVariable = "BRINDLE_AFTER_EXIT";
inline constexpr const char* MouseVariable = "BRINDLE_MOUSE";

// One setting in force: its variable, its value and where the value came from ("the
// environment", "path:line [user.kiosk]", "the default").
struct Setting {
    std::string variable;
    std::string value;
    std::string origin;
};

// Where the defaults come from: an installed brindlemoore has the system's settings file and
// template (<sysconfdir>/brindlemoore/...), one run from its build tree none.
struct SettingDefaults {
    std::filesystem::path configuration;
    std::filesystem::path templateFolder;
};
SettingDefaults settingDefaults(bool installed);

// Every setting of the table in force for the account, the drives only where one is set.
// A value that is none of the allowed ones, in the file or a variable, throws
// std::runtime_error with the one line: "BRINDLE_X=...: <allowed values>", or for the file
// "path:line: what is wrong"; so does a settings file that cannot be read (a missing one is
// no error) and an unknown key.
std::vector<Setting> settingsInForce(const SettingDefaults& defaults, const UserAccount& account);

// Sets the variable of every setting (the environment's own stay as they are).
void applySettings(const std::vector<Setting>& settings);

// The value of one variable among the settings; "" when it is not among them.
std::string settingValue(const std::vector<Setting>& settings, const std::string& variable);

// What --settings prints: one line a setting, "NAME=value (origin)".
std::string settingsReport(const std::vector<Setting>& settings);

}  // namespace brindle::front_door
