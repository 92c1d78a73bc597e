#include "config/editor.hpp"
#include "shared/launcher_contract.hpp"
#include "shared/run_command.hpp"

namespace brindle::editor {

namespace {

constexpr const char* BackupFileName = "Menu.Bak";

}  // namespace

// MENU.CFG is never left empty or missing: the old file gets its second name Menu.Bak while it
// stays in place, and the new record replaces it whole in one rename at the end. Whatever
// fails, and whenever the process dies, MENU.CFG holds the old or the new settings.
Next SaveConfiguration(Editor& editor) {
    Console& console = editor.console;
    runCommand(console, "if exist menu.bak del menu.bak");
    copyFile(ConfigurationFileName, BackupFileName);
    const ConfigurationRecord record = EncodeConfiguration(editor.values, console.dateText());
    writeTextFile(contract::EditorStartBatch, contract::editorStartBatchLines(editor.values));
    runCommand(console, "Copy m.bat c:\\m.bat > nul");
    writeWholeFile(ConfigurationFileName, record, true);
    // Loaded again, so that every value is held as the menu program will see it.
    return {Screen::Startup};
}

}  // namespace brindle::editor
