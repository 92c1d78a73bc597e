#include "shared/configuration_save.hpp"

#include <utility>

#include "shared/launcher_contract.hpp"
#include "shared/run_command.hpp"

namespace brindle {

// MENU.CFG is never left empty or missing: the old file gets its second name Menu.Bak while it
// stays in place, and the new record replaces it whole in one rename at the end, together with
// whatever goes with it. Whatever fails, and whenever the process dies, MENU.CFG holds the old
// or the new settings.
void saveConfigurationFiles(Console& console, const ConfigurationValues& values,
                            std::vector<WholeFile> alongside) {
    runCommand(console, "if exist menu.bak del menu.bak");
    copyFile(ConfigurationFileName, BackupFileName);
    const ConfigurationRecord record = EncodeConfiguration(values, console.dateText());
    writeTextFile(contract::EditorStartBatch, contract::editorStartBatchLines(values));
    runCommand(console, "Copy m.bat c:\\m.bat > nul");
    alongside.push_back({ConfigurationFileName, {record.begin(), record.end()}, true});
    writeWholeFiles(alongside);
}

}  // namespace brindle
