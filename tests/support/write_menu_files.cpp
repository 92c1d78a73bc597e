// Writes the menu's data files for the end-to-end scripts, through the same record writers
// that the editor and the installer use, so that a script never spells out a byte layout.
// Usage: write_menu_files configuration <file> [setting=value ...]
//          settings: title, greeting, exit-command, exit-password, config-password,
//          startup-password, clock (Y or N)
//        write_menu_files selections <file> <count> ['L|description|drive|folder|program|password'
//        ...]
//          count records, each blank but for its letter (A, B, ...) unless one is given.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "setup/initial_data.hpp"
#include "shared/configuration.hpp"
#include "shared/selection.hpp"

namespace {

using brindle::ConfigurationValues;
using brindle::SelectionField;
using brindle::SelectionRecord;

// Returns the status for wrong arguments, so callers can write return usage(). The other statuses
// are 0 for a file written and 1 for a failed write.
int usage() {
    std::cerr << "usage: write_menu_files configuration <file> [setting=value ...]\n"
                 "       write_menu_files selections <file> <count> "
                 "['L|description|drive|folder|program|password' ...]\n";
    return 2;
}

// A settled installation: the installer's first configuration, with yellow as the second
// colour, no clock, an exit command that shows it ran, and no passwords.
ConfigurationValues plainValues() {
    ConfigurationValues values = brindle::InitialConfiguration(brindle::InstallationDirectory);
    values.Foreground2 = 14;
    values.ExitCommand = "echo exit batch ran";
    values.ShowDateTime = "N";
    values.MenuTitle = "Brindlemoore";
    values.MenuGreeting = "Choose one";
    return values;
}

// Answers with a pointer to member, which valuesFrom applies to its own values, or with nullptr
// for a name not in the table.
std::string ConfigurationValues::*settingNamed(const std::string& name) {
    static const std::map<std::string, std::string ConfigurationValues::*> settings = {
        {"title", &ConfigurationValues::MenuTitle},
        {"greeting", &ConfigurationValues::MenuGreeting},
        {"exit-command", &ConfigurationValues::ExitCommand},
        {"exit-password", &ConfigurationValues::ExitPassword},
        {"config-password", &ConfigurationValues::ConfigPassword},
        {"startup-password", &ConfigurationValues::StartupPassword},
        {"clock", &ConfigurationValues::ShowDateTime},
    };
    const auto found = settings.find(name);
    return found == settings.end() ? nullptr : found->second;
}

// Starts from plainValues and applies the assignments in order, so a setting given twice keeps its
// last value. One bad assignment refuses them all.
std::optional<ConfigurationValues> valuesFrom(const std::vector<std::string>& assignments) {
    ConfigurationValues values = plainValues();
    for (const std::string& assignment : assignments) {
        // Splits at the first equals sign only: "title=a=b" sets the title to "a=b", and "title="
        // makes it empty.
        const auto equals = assignment.find('=');
        if (equals == std::string::npos) return std::nullopt;
        const auto field = settingNamed(assignment.substr(0, equals));
        if (field == nullptr) return std::nullopt;
        values.*field = assignment.substr(equals + 1);
    }
    return values;
}

// "L|description|drive|folder|program|password": missing fields at the end stay blank.
std::optional<SelectionRecord> selectionFrom(const std::string& description) {
    std::vector<std::string> fields;
    std::istringstream parts(description);
    // Two bars in a row give an empty field, which keeps the later ones in place:
    // "B|Editor||TOOLS" leaves the drive blank and puts TOOLS in the directory.
    for (std::string part; std::getline(parts, part, '|');) fields.push_back(part);
    // The limit of six is the letter plus the five entries of order below; a seventh field would
    // index past that array. An empty text yields no fields and is refused here too.
    if (fields.empty() || fields[0].size() != 1 || fields.size() > 6) return std::nullopt;
    SelectionRecord record = brindle::blankSelection(fields[0][0]);
    constexpr SelectionField order[] = {SelectionField::Description, SelectionField::Drive,
                                        SelectionField::Directory, SelectionField::FileName,
                                        SelectionField::Password};
    // Field 0 is the letter, already in the record, so field i goes with order[i - 1].
    for (std::size_t i = 1; i < fields.size(); ++i) setFieldText(record, order[i - 1], fields[i]);
    return record;
}

bool writeBytes(const std::string& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    // The flush pushes buffered bytes out before the state is read, so a failed write shows in the
    // result, as does a file that could not be opened.
    return static_cast<bool>(out.flush());
}

int writeConfiguration(const std::string& file, const std::vector<std::string>& assignments) {
    const std::optional<ConfigurationValues> values = valuesFrom(assignments);
    if (!values) return usage();
    // The date is a fixed text, not taken from the clock.
    const brindle::ConfigurationRecord record = EncodeConfiguration(*values, "01-01-1992");
    return writeBytes(file, std::string(record.begin(), record.end())) ? 0 : 1;
}

// Builds all the blank records first, then lays the given ones over them. The file is opened only
// after every description has been accepted, so wrong arguments leave an existing file as it was.
int writeSelections(const std::string& file, int count, const std::vector<std::string>& given) {
    std::vector<SelectionRecord> records;
    for (int n = 0; n < count; ++n) records.push_back(brindle::blankSelection(char('A' + n)));
    for (const std::string& description : given) {
        const std::optional<SelectionRecord> record = selectionFrom(description);
        if (!record) return usage();
        // The letter picks the position: 'C' gives 2, the third record. With a count of 3, 'D'
        // gives 3 and is refused. Reading description[0] relies on selectionFrom having turned
        // away an empty text. A letter given twice keeps the later record.
        const int n = description[0] - 'A';
        if (n < 0 || n >= count) return usage();
        records[static_cast<std::size_t>(n)] = *record;
    }
    // Records follow one another in letter order with nothing between them.
    std::string bytes;
    for (const SelectionRecord& record : records)
        bytes.append(record.bytes.begin(), record.bytes.end());
    return writeBytes(file, bytes) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // The size checks come first, so that arguments[0] and the iterators begin() + 2 and begin() +
    // 3 stay within the vector. With nothing after the required words the range passed on is
    // empty.
    if (arguments.size() >= 2 && arguments[0] == "configuration") {
        return writeConfiguration(arguments[1], {arguments.begin() + 2, arguments.end()});
    }
    if (arguments.size() >= 3 && arguments[0] == "selections") {
        const int count = std::atoi(arguments[2].c_str());
        // atoi gives 0 for a text that does not start with a number, so such a count is refused
        // here as well.
        if (count < 1 || count > brindle::MainMenuSelections) return usage();
        return writeSelections(arguments[1], count, {arguments.begin() + 3, arguments.end()});
    }
    return usage();
}
