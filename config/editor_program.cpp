#include "config/editor_program.hpp"

#include <exception>

#include "config/editor.hpp"
#include "shared/selection.hpp"

namespace brindle {

namespace editor {

namespace {

void checkStartupFiles() {
    checkExists(ConfigurationFileName);
    checkExists(MainMenuFileName);
}

}  // namespace

Next RunStartup(Editor& editor) {
    // A start-up after a save keeps the file that is already open, and the saves clean up
    // after themselves: what a killed run left behind is looked for on the first one only.
    const bool firstStartup = !editor.mainMenu;
    if (firstStartup) removeLeftOverTemporaries();
    checkStartupFiles();
    if (firstStartup) editor.mainMenu = RecordFile::openForUpdate(MainMenuFileName);
    editor.values = LoadConfiguration();
    return {Screen::Choice};
}

namespace {

Next runScreen(Editor& editor, const Next& next) {
    switch (next.screen) {
        case Screen::Startup:
            return RunStartup(editor);
        case Screen::Choice:
            return ShowChoiceScreen(editor);
        case Screen::Settings:
            return ShowSettingsScreen(editor);
        case Screen::Save:
            return SaveConfiguration(editor);
        case Screen::MainMenu:
            return ShowMainMenuEditor(editor);
        case Screen::SubmenuChoice:
            return ShowSubmenuChoice(editor);
        case Screen::Submenu:
            return ShowSubmenuScreen(editor, next.selection);
        case Screen::Quit:
            break;
    }
    return {Screen::Quit};
}

// Each screen returns where to go next, so going back and forth never grows the stack.
void runEditor(Console& console) {
    Editor editor{console, {}, std::nullopt};
    Next next{Screen::Startup};
    while (next.screen != Screen::Quit) next = runScreen(editor, next);
}

}  // namespace

}  // namespace editor

bool editorFilesPresent() {
    try {
        editor::checkStartupFiles();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void StartEditor(Console& console) {
    console.armIdleLogout(idleLogoutSetting());
    try {
        editor::runEditor(console);
    } catch (const FormatVersionError&) {
        ShowEditorFatalError(console, 2);
    } catch (const std::exception&) {
        ShowEditorFatalError(console, 1);
    }
    console.flush();
}

}  // namespace brindle
