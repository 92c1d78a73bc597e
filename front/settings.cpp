/*
 * Works out the settings that hold for one account and where each came from. settingsInForce lays
 * the sources over one another, weakest first: the defaults, the settings file's top level, the
 * first matching group table, the account's own table and then the environment. The settings file
 * is checked as a whole before a value is taken from it, so a fault in another user's table stops
 * this account too, as a std::runtime_error with the path and line. The resulting list goes to
 * applySettings for the environment, to settingValue for look-ups and to settingsReport for
 * display.
 */
#include "front/settings.hpp"

#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <system_error>

#include "dos/command/dos_devices.hpp"
#include "platform/drives.hpp"
#include "platform/process.hpp"
#include "platform/visible_text.hpp"

#ifndef BRINDLE_SYSCONFDIR
#define BRINDLE_SYSCONFDIR "/etc"
#endif

namespace brindle::front_door {

namespace fs = std::filesystem;

namespace {

constexpr const char* FromEnvironment = "the environment";
constexpr const char* FromDefault = "the default";
constexpr std::size_t LongestSeconds = 9;  // digits: more than 31 years, and fits an int

// Picks the check that valueNamed makes and the TOML type that textOf accepts: a boolean for
// Switch, an integer for Seconds, a string for the rest.
enum class Kind { Folder, Seconds, AfterExit, Switch, Path, Text };

struct Key {
    const char* key;
    const char* variable;
    Kind kind;
    // Shown to the user as the second half of a refusal, so it has to agree with what valueNamed
    // accepts for the kind.
    const char* allowed;
    // Null means no fixed text: settingsInForce starts from "" and, for a Folder, puts in the
    // default template folder if that exists.
    const char* fallback;
};

// The table; the drives, one key a letter in [drives], come apart.
constexpr Key Keys[] = {
    {"template", TemplateVariable, Kind::Folder, "a folder's absolute path, or empty for none",
     nullptr},
    {"idle_logout", IdleLogoutVariable, Kind::Seconds, "whole seconds, 0 for off", "0"},
    {"after_exit", AfterExitVariable, Kind::AfterExit, "shell, or empty", ""},
    {"mouse", MouseVariable, Kind::Switch, "0 or 1 (false or true in the settings file)", "1"},
    {"printer", dos::PrinterVariable, Kind::Text,
     "a command that reads the text, or a file's path; empty for lp", ""},
    {"com1", dos::SerialVariables[0], Kind::Path, "a host device's absolute path, or empty", ""},
    {"com2", dos::SerialVariables[1], Kind::Path, "a host device's absolute path, or empty", ""},
    {"com3", dos::SerialVariables[2], Kind::Path, "a host device's absolute path, or empty", ""},
    {"com4", dos::SerialVariables[3], Kind::Path, "a host device's absolute path, or empty", ""},
};
constexpr const char* DrivesTable = "drives";
constexpr const char* DriveAllowed = "a folder's absolute path, ~ or ~/... for the home folder";

// A folder: absolute, or ~ and ~/... for the account's home.
std::optional<std::string> folderNamed(const std::string& text, const UserAccount& account,
                                       bool emptyAllowed) {
    if (text.empty()) return emptyAllowed ? std::optional<std::string>("") : std::nullopt;
    if (text.front() == '/') return text;
    // With the home /home/u, "~" gives /home/u and "~/dos" gives /home/u/dos, as only the tilde is
    // cut off. "~other" is refused. Without the test for an empty home, "~/dos" would turn into
    // /dos at the root.
    if (!account.home.empty() && (text == "~" || text.rfind("~/", 0) == 0))
        return account.home + text.substr(1);
    return std::nullopt;
}

// Checks a text from the file or the environment by the one rule of its kind and returns it in the
// form to be stored; std::nullopt means refused, and the caller words the error.
std::optional<std::string> valueNamed(const Key& key, const std::string& text,
                                      const UserAccount& account) {
    switch (key.kind) {
        case Kind::Folder:
        case Kind::Path:
            return folderNamed(text, account, true);
        case Kind::Text:
            return text;
        case Kind::Seconds:
            // The length is tested before std::stol runs, so the conversion cannot overflow; a
            // sign or a blank is refused as a non-digit.
            if (text.empty() || text.size() > LongestSeconds ||
                text.find_first_not_of("0123456789") != std::string::npos)
                return std::nullopt;
            // The round trip through a number drops leading zeros: "007" is stored as "7" and
            // "000" as "0".
            return std::to_string(std::stol(text));
        case Kind::AfterExit:
            if (text == "shell" || text.empty()) return text;
            return std::nullopt;
        case Kind::Switch:
            if (text == "0" || text == "1") return text;
            return std::nullopt;
    }
    return std::nullopt;
}

[[noreturn]] void refuseVariable(const std::string& variable, const std::string& value,
                                 const std::string& allowed) {
    throw std::runtime_error(variable + "=" + visibleText(value) + ": " + allowed);
}

// One table of the file, where it is and what it applies to.
struct Layer {
    // Points into the document_ of the SettingsFile, so a Layer must not outlive that object.
    const toml::table* table;
    std::string name;  // "", "group.NAME", "user.NAME"
};

// read() comes first and must have returned true; the other calls then look things up in the
// parsed document.
class SettingsFile {
  public:
    SettingsFile(fs::path path, const UserAccount& account)
        : path_(std::move(path)), account_(account) {}

    // Reads and checks the whole file; false when there is none.
    bool read();
    // The tables that apply to the account, the weakest first.
    std::vector<Layer> layersFor() const;

    // The value a table gives a key, checked; nothing when the table lacks it.
    std::optional<Setting> valueOf(const Layer& layer, const Key& key) const;
    std::vector<Setting> drivesOf(const Layer& layer) const;

  private:
    [[noreturn]] void refuse(const toml::source_region& where, const std::string& what) const {
        throw std::runtime_error(path_.string() + ":" + std::to_string(where.begin.line) + ": " +
                                 what);
    }
    // Gives "PATH:12" for a top-level value and "PATH:12 [user.NAME]" for one from a named table.
    std::string origin(const toml::node& node, const Layer& layer) const {
        return path_.string() + ":" + std::to_string(node.source().begin.line) +
               (layer.name.empty() ? "" : " [" + layer.name + "]");
    }
    void checkTable(const toml::table& table, bool topLevel) const;
    void checkNamedTables(const toml::node& node, const std::string& kind) const;
    std::string textOf(const toml::node& node, const Key& key) const;

    fs::path path_;
    // Held by reference: the account must outlive this object.
    const UserAccount& account_;
    toml::table document_;
};

bool SettingsFile::read() {
    std::error_code error;
    // A missing file leaves error clear and counts as no settings. A look-up that itself fails,
    // say for want of permission on a parent folder, goes on to the refusal below and is not taken
    // for a missing file.
    if (!fs::exists(path_, error) && !error) return false;
    std::ifstream in;
    // Opening a folder as a stream can succeed on some systems, so a folder is left unopened and
    // is_open() below refuses it.
    if (!fs::is_directory(path_, error)) in.open(path_, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        throw std::runtime_error(path_.string() + ": cannot be read" +
                                 (error ? ": " + error.message() : std::string()));
    }
    try {
        document_ = toml::parse(text, path_.string());
    } catch (const toml::parse_error& failure) {
        refuse(failure.source(), std::string(failure.description()));
    }
    // Done at once for the whole document, so that a fault shows for whoever runs first and not
    // just for the account whose table holds it.
    checkTable(document_, true);
    return true;
}

void SettingsFile::checkNamedTables(const toml::node& node, const std::string& kind) const {
    const toml::table* named = node.as_table();
    if (!named) refuse(node.source(), kind + " must be a table of [" + kind + ".NAME] tables");
    for (const auto& [name, table] : *named) {
        if (!table.is_table())
            refuse(table.source(), kind + "." + std::string(name.str()) + " must be a table");
        // Passed as not top level, so a group or user key inside a named table falls through to
        // the unknown keys.
        checkTable(*table.as_table(), false);
    }
}

void SettingsFile::checkTable(const toml::table& table, bool topLevel) const {
    for (const auto& [name, node] : table) {
        const std::string key(name.str());
        if (topLevel && (key == "group" || key == "user")) {
            checkNamedTables(node, key);
            continue;
        }
        if (key == DrivesTable) {
            if (!node.is_table())
                refuse(node.source(), "drives must be a table, one letter a drive");
            // Called for its checks alone: it throws on a bad letter or folder, and the list and
            // the empty layer name are dropped.
            drivesOf(Layer{&table, ""});
            continue;
        }
        const auto known = std::find_if(std::begin(Keys), std::end(Keys),
                                        [&](const Key& entry) { return key == entry.key; });
        if (known == std::end(Keys)) refuse(node.source(), "unknown key " + visibleText(key));
        // Also run just for its refusal; valueOf fetches the text later.
        textOf(node, *known);
    }
}

std::string SettingsFile::textOf(const toml::node& node, const Key& key) const {
    std::optional<std::string> text;
    // The file takes a real boolean here; the integer 1 or the string "1" leaves text unset and is
    // refused.
    if (key.kind == Kind::Switch) {
        if (const auto* flag = node.as_boolean()) text = flag->get() ? "1" : "0";
    } else if (key.kind == Kind::Seconds) {
        // The digits go through valueNamed so that the length limit holds here too: 999999999
        // passes, 1000000000 is refused.
        if (const auto* number = node.as_integer(); number && number->get() >= 0)
            text = valueNamed(key, std::to_string(number->get()), account_);
    } else if (const auto* string = node.as_string()) {
        text = valueNamed(key, string->get(), account_);
    }
    // A value of the wrong TOML type and a value out of range both arrive here without a text and
    // get the same message.
    if (!text) refuse(node.source(), std::string(key.key) + ": " + key.allowed);
    return *text;
}

std::vector<Layer> SettingsFile::layersFor() const {
    std::vector<Layer> layers{{&document_, ""}};
    // The first group table of the file, in the file's order, that names a group of the user.
    if (const toml::table* groups = document_["group"].as_table()) {
        const Layer* first = nullptr;
        std::vector<Layer> matching;
        for (const auto& [name, table] : *groups) {
            const std::string group(name.str());
            if (std::find(account_.groups.begin(), account_.groups.end(), group) !=
                account_.groups.end())
                matching.push_back({table.as_table(), "group." + group});
        }
        for (const Layer& layer : matching)
            if (!first || layer.table->source().begin.line < first->table->source().begin.line)
                first = &layer;
        if (first) layers.push_back(*first);
    }
    // TOML allows an empty quoted key, so an account without a name must not look itself up.
    if (const toml::table* users = document_["user"].as_table(); users && !account_.name.empty()) {
        if (const toml::table* own = (*users)[account_.name].as_table())
            layers.push_back({own, "user." + account_.name});
    }
    return layers;
}

std::optional<Setting> SettingsFile::valueOf(const Layer& layer, const Key& key) const {
    const toml::node* node = layer.table->get(key.key);
    if (!node) return std::nullopt;
    return Setting{key.variable, textOf(*node, key), origin(*node, layer)};
}

std::vector<Setting> SettingsFile::drivesOf(const Layer& layer) const {
    std::vector<Setting> drives;
    const toml::table* table = (*layer.table)[DrivesTable].as_table();
    if (!table) return drives;
    for (const auto& [name, node] : *table) {
        const std::string letter(name.str());
        // The cast matters: std::isalpha is undefined for a negative char, which a byte of a
        // non-ASCII key can be.
        if (letter.size() != 1 || !std::isalpha(static_cast<unsigned char>(letter[0])))
            refuse(node.source(), "drives: " + visibleText(letter) + " is no drive letter A to Z");
        const auto* string = node.as_string();
        const std::optional<std::string> folder =
            string ? folderNamed(string->get(), account_, false) : std::nullopt;
        // An empty folder is refused for a drive, unlike the Folder and Path keys, where it means
        // none.
        if (!folder) refuse(node.source(), "drives." + letter + ": " + DriveAllowed);
        // The letter is raised to upper case, so c and C name the same variable although TOML
        // holds them as two keys; putSetting then keeps the later one.
        drives.push_back({driveVariable(static_cast<char>(std::toupper(letter[0]))), *folder,
                          origin(node, layer)});
    }
    return drives;
}

// Puts a setting in, the later (stronger) over the earlier.
void putSetting(std::vector<Setting>& settings, Setting setting) {
    // Replacing in place keeps one entry for each variable and its first position, so the report's
    // order does not depend on which source won.
    for (Setting& held : settings) {
        if (held.variable == setting.variable) {
            held = std::move(setting);
            return;
        }
    }
    settings.push_back(std::move(setting));
}

}  // namespace

SettingDefaults settingDefaults(bool installed) {
    // Both paths stay empty: no settings file is read unless the variable names one, and the
    // template falls back to "".
    if (!installed) return {};
    const fs::path folder = fs::path(BRINDLE_SYSCONFDIR) / "brindlemoore";
    return {folder / "brindlemoore.conf", folder / "C"};
}

std::vector<Setting> settingsInForce(const SettingDefaults& defaults, const UserAccount& account) {
    std::vector<Setting> settings;
    // The settings file itself: named by its variable (empty: none), else the default.
    const char* named = std::getenv(ConfigVariable);
    const fs::path configuration = named ? fs::path(named) : defaults.configuration;
    settings.push_back(
        {ConfigVariable, configuration.string(), named ? FromEnvironment : FromDefault});

    for (const Key& key : Keys) {
        std::string fallback = key.fallback ? key.fallback : "";
        if (key.kind == Kind::Folder) {
            std::error_code error;
            if (fs::is_directory(defaults.templateFolder, error))
                fallback = defaults.templateFolder.string();
        }
        putSetting(settings, {key.variable, fallback, FromDefault});
    }
    if (!configuration.empty()) {
        SettingsFile file(configuration, account);
        if (file.read()) {
            // The layers come weakest first, and putSetting lets the later one win, so this order
            // is the precedence.
            for (const Layer& layer : file.layersFor()) {
                for (const Key& key : Keys)
                    if (auto setting = file.valueOf(layer, key)) putSetting(settings, *setting);
                for (Setting& drive : file.drivesOf(layer)) putSetting(settings, drive);
            }
        }
    }
    // The environment's own values win, once they are checked.
    for (const Key& key : Keys) {
        // Set but empty still counts: an empty printer variable overrides the file's printer,
        // while an empty idle logout is refused, as Seconds needs a digit.
        const char* value = std::getenv(key.variable);
        if (!value) continue;
        const std::optional<std::string> checked = valueNamed(key, value, account);
        if (!checked) refuseVariable(key.variable, value, key.allowed);
        putSetting(settings, {key.variable, *checked, FromEnvironment});
    }
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string variable = driveVariable(letter);
        const std::string value = environmentValue(variable);
        // For a drive, unlike the keys above, an empty variable leaves the file's drive in force.
        if (!value.empty()) putSetting(settings, {variable, value, FromEnvironment});
    }
    return settings;
}

// Belongs after settingsInForce, which reads the environment to tell a user's own values from
// those of the file and the defaults.
void applySettings(const std::vector<Setting>& settings) {
    for (const Setting& setting : settings) setEnvironmentValue(setting.variable, setting.value);
}

std::string settingValue(const std::vector<Setting>& settings, const std::string& variable) {
    // The first match is enough, as putSetting keeps variables unique. An unknown variable and an
    // empty value both give "".
    for (const Setting& setting : settings)
        if (setting.variable == variable) return setting.value;
    return "";
}

std::string settingsReport(const std::vector<Setting>& settings) {
    std::string report;
    for (const Setting& setting : settings)
        report +=
            setting.variable + "=" + visibleText(setting.value) + " (" + setting.origin + ")\n";
    return report;
}

}  // namespace brindle::front_door
