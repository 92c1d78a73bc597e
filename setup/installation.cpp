#include "setup/installation.hpp"

#include <functional>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "platform/cp437.hpp"
#include "platform/dos_error.hpp"
#include "platform/dos_files.hpp"
#include "platform/keys.hpp"
#include "setup/initial_data.hpp"
#include "shared/configuration.hpp"
#include "shared/key_polling.hpp"
#include "shared/launcher_contract.hpp"
#include "shared/run_command.hpp"
#include "shared/screen_drawing.hpp"

namespace brindle {

namespace {

inline constexpr const char* ModuleName = "zk_setup";

// An error of one step, with the place in the installer where it happened.
struct StepFailure {
    std::string text;
    std::string place;
};

// Runs one piece of work and names its place should it fail.
void atPlace(const char* place, const std::function<void()>& work) {
    try {
        work();
    } catch (const DosError& error) {
        throw StepFailure{error.what(), place};
    } catch (const std::bad_alloc&) {
        throw StepFailure{dos_text::OutOfMemory, place};
    }
}

// The blue screen with its double frame and the title in the top edge.
void DrawInstallerFrame(Console& console) {
    console.setColour(15, 1);
    console.clearScreen();
    console.setScrollArea(1, 25);
    console.moveCursor(1, 1);
    drawScreenFrame(console);
    console.moveCursor(1, 23);
    console.printText(" ");
    console.printText("Brindlemoore Installation Program");
    console.printLine(" ");
}

void DrawNoticeBox(Console& console) {
    console.setColour(15, 4);
    drawDoubleBox(console, 6, 10, 18, 70, true);
}

void DrawNoticeText(Console& console) {
    console.setColour(31, 4);
    printLineAt(console, 7, 33, "I M P O R T A N T");
    console.setColour(15, 4);
    printLineAt(console, 9, 11, "You are now about to install  Brindlemoore to you hard disk");
    printLineAt(console, 10, 12, "To do this, you must have at least 500,000 bytes left, if");
    printLineAt(console, 11, 12, "you do not have this much,  please hit the ESC key now to");
    printLineAt(console, 12, 12, "abort the installation. If at any time, you wish to abort");
    printLineAt(console, 13, 12, "abort.  Install will create all of the nessecary files to");
    printLineAt(console, 14, 12, "run Brindlemoore.");
    printLineAt(console, 16, 16, "Press ESC to abort now, or press Space to continue");
}

enum class NoticeChoice { Abort, Continue };

// Only Esc and Space act; no free-space check is made, the amount is advice.
NoticeChoice ShowNoticeScreen(Console& console) {
    DrawInstallerFrame(console);
    DrawNoticeBox(console);
    DrawNoticeText(console);
    for (;;) {
        const std::string key = nextPressedKey(console);
        if (key == key::Esc) return NoticeChoice::Abort;
        if (key == key::Space) return NoticeChoice::Continue;
    }
}

void ShowRefusal(Console& console) {
    clearToPlainScreen(console);
    console.printLine("This program must not be run without FOLDGATE.EXE");
}

void ShowAbort(Console& console) {
    clearToPlainScreen(console);
    console.printLine("");
}

void ShowProgressScreen(Console& console) {
    DrawInstallerFrame(console);
    printLineAt(console, 3, 22, "Brindlemoore Install For Version 1 to 1.9");
    printLineAt(console, 20, 5, cp437("╔══ Installation is currently: ═════════════════════╗"));
    printLineAt(console, 21, 5,
                std::string(1, box::Vertical) + Console::repeatChar(51, ' ') + box::Vertical);
    printLineAt(console, 22, 5,
                std::string(1, box::BottomLeft) + Console::repeatChar(51, box::Horizontal) +
                    box::BottomRight);
    console.waitSeconds(4);
}

// Each message overwrites the one before inside the progress box; the trailing blanks of the
// longer ones erase what would be left of a longer predecessor.
void ShowStepMessage(Console& console, std::string_view text, int trailingBlanks) {
    printLineAt(console, 21, 7, std::string(text) + std::string(trailingBlanks, ' '));
    console.flush();
}

void pauseAfterStep(Console& console) {
    console.waitSeconds(1);
}

void RunInstallationSteps(Console& console) {
    for (const DataSetStep& step : InitialDataSetSteps(console)) {
        ShowStepMessage(console, step.message, step.trailingBlanks);
        for (const DataSetWork& work : step.work) atPlace(work.place, work.work);
        if (step.pauseAfter) pauseAfterStep(console);
    }

    ShowStepMessage(console, "Finished Installation", 23);
    printLineAt(console, 24, 5, " Press any key to continue... ");
    // A key pressed while the steps ran is still waiting and ends this at once. The wait
    // sleeps until a key comes; a signal that ends it without one waits again.
    while (console.waitForKey(std::nullopt).empty()) {
    }
}

void RunConfigurationEditor(Console& console) {
    atPlace("RunConfigurationEditor", [&] { runCommand(console, contract::EditorProgram); });
}

void ShowSuccess(Console& console) {
    clearToPlainScreen(console);
    console.printLine("Brindlemoore Installation Was A Success!");
}

// The standard error report: what went wrong and where, then back to the system. Whatever
// the steps before had written stays as it is.
void ReportFailure(Console& console, const StepFailure& failure,
                   const InstallationOptions& options) {
    if (console.cursorColumn() != 1) console.printLine();
    console.printLine(failure.text + " in " + "module " + ModuleName + " at address " +
                      failure.place);
    if (options.interactive) {
        console.printLine("Hit any key to return to system");
        while (console.waitForKey(std::nullopt).empty()) {
        }
    }
}

InstallationEnd RunSequence(Console& console) {
    if (console.commandTail() != contract::LaunchToken) {
        ShowRefusal(console);
        return InstallationEnd::Refused;
    }
    if (ShowNoticeScreen(console) == NoticeChoice::Abort) {
        ShowAbort(console);
        return InstallationEnd::Aborted;
    }
    ShowProgressScreen(console);
    RunInstallationSteps(console);
    RunConfigurationEditor(console);
    ShowSuccess(console);
    return InstallationEnd::Finished;
}

}  // namespace

InstallationEnd RunInstallation(Console& console, const InstallationOptions& options) {
    InstallationEnd end = InstallationEnd::Failed;
    try {
        atPlace("RunInstallation", [&] { end = RunSequence(console); });
    } catch (const StepFailure& failure) {
        ReportFailure(console, failure, options);
    }
    console.flush();
    return end;
}

}  // namespace brindle
