/*
 * Turns the state of the two start-up files into either the opened files or one StartupFault. The
 * order of the steps decides which fault is told when several apply. startupVerdict goes one step
 * further than openStartupFiles and also looks for a selection to list.
 */
#include "menu/startup_verdict.hpp"

#include "menu/list_layout.hpp"
#include "platform/dos_error.hpp"
#include "shared/selection.hpp"

namespace brindle::menu {

int fatalErrorNumber(StartupFault fault) {
    switch (fault) {
        case StartupFault::WrongFormatVersion:
            return 2;
        case StartupFault::EmptyMainMenu:
            return 3;
        case StartupFault::ConfigurationMissing:
        case StartupFault::ConfigurationUnreadable:
        case StartupFault::MainMenuMissing:
            break;
    }
    return 1;
}

std::variant<StartupFiles, StartupFault> openStartupFiles() {
    try {
        checkExists(ConfigurationFileName);
    } catch (const DosError&) {
        // The check failed although the file may still be there; this second look tells the two
        // faults apart.
        return fileExists(ConfigurationFileName) ? StartupFault::ConfigurationUnreadable
                                                 : StartupFault::ConfigurationMissing;
    }
    // Declared outside the try because the file opened there is moved into the result further
    // down.
    std::optional<RecordFile> mainMenu;
    try {
        checkExists(MainMenuFileName);
        mainMenu = RecordFile::openForReading(MainMenuFileName);
    } catch (const DosError&) {
        return StartupFault::MainMenuMissing;
    }
    try {
        // Loaded last, so a missing main menu is reported ahead of a wrong format version.
        return StartupFiles{LoadConfiguration(), std::move(*mainMenu)};
    } catch (const FormatVersionError&) {
        return StartupFault::WrongFormatVersion;
    } catch (const DosError&) {
        return StartupFault::ConfigurationUnreadable;
    }
}

bool listsNoSelection(RecordFile& mainMenu) {
    return listedSelections(mainMenu, MainMenuSelections).empty();
}

std::optional<StartupFault> startupVerdict() {
    std::variant<StartupFiles, StartupFault> opened = openStartupFiles();
    if (const StartupFault* fault = std::get_if<StartupFault>(&opened)) return *fault;
    try {
        if (listsNoSelection(std::get<StartupFiles>(opened).mainMenu))
            return StartupFault::EmptyMainMenu;
    } catch (const DosError&) {
        return StartupFault::MainMenuMissing;
    }
    return std::nullopt;
}

}  // namespace brindle::menu
