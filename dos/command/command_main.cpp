// COMMAND.COM: "/C line", a batch file, or a prompt.
#include "dos/command/interpreter.hpp"
#include "platform/process.hpp"
#include "platform/program_entry.hpp"
#include "shared/launcher_contract.hpp"

namespace {

brindle::ProgramDescription description() {
    using namespace brindle;
    std::vector<EnvironmentEntry> environment = driveEnvironment();
    environment.push_back(interpreterEnvironment());
    for (const EnvironmentEntry& entry : deviceEnvironment()) environment.push_back(entry);
    environment.push_back({"PATH", "host folders searched for a program after the DOS PATH"});
    environment.push_back(
        {std::string(dos::HostNamesListed), std::string(dos::HostNamesListedMeaning)});
    ProgramDescription interpreter{
        "command_com",
        "[/C command line | batch file [parameters]]",
        "The DOS command interpreter of Brindlemoore (COMMAND.COM at the root of C:): runs one\n"
        "command line given after /C, a batch file with its parameters, or reads commands at a\n"
        "prompt, on the drive letters that the environment maps to host folders. It starts in the\n"
        "drive and folder of the host's current folder. The words after the first one that is not\n"
        "an option are the command's own, --help included. After /C SHELL.BAT, the menu's\n"
        "selection, a file SHELL.ERR in the starting folder tells the launcher that the\n"
        "selection's program could not be started or the drive or CD before it failed.",
        Operands::Command,
        {},
        environment,
        {{0, "done (or the errorlevel of the last program run)"},
         {1, "the current folder lies outside every drive, or a command failed"}},
    };
    return interpreter;
}

}  // namespace

int main(int argc, char** argv) {
    // Started ahead by the launcher for the next selection, it looks at nothing before its turn.
    if (!brindle::waitForTurn()) return 0;
    return brindle::programMain(description(), argc, argv, [](const brindle::Invocation& run) {
        return brindle::dos::runInterpreter(run.operands);
    });
}
