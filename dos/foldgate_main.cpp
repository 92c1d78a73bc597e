// FOLDGATE.EXE: installs Brindlemoore into C:\BRINDLE and starts its installer there.
#include "dos/foldgate.hpp"
#include "platform/drives.hpp"
#include "platform/process.hpp"
#include "platform/program_entry.hpp"

namespace {

constexpr const char* ProgramsOnly = "--programs-only";

brindle::ProgramDescription description() {
    using namespace brindle;
    ProgramDescription installLauncher{
        "foldgate",
        "[--programs-only]",
        "The Brindlemoore install launcher (FOLDGATE.EXE): makes C:\\BRINDLE, copies the\n"
        "system's programs from its own folder into it under their DOS names (MENU.EXE,\n"
        "ZK_CONF.EXE, ZK_SETUP.EXE, ZK_START.COM, M.COM) and COMMAND.COM to the root of C:, and\n"
        "starts the installer there with its launch token. Run it as brindlemoore, which\n"
        "installs on its first run.",
        Operands::None,
        {{ProgramsOnly, "only bring the programs in C:\\BRINDLE up to date; start nothing"}},
        driveEnvironment(),
        {{0, "placed (and the installer ended with 0)"},
         {1, "a program or folder could not be placed, or the installer failed"}},
    };
    return installLauncher;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace brindle;
    return programMain(description(), argc, argv, [](const Invocation& run) {
        foldgate::Options options;
        options.programsOnly = run.has(ProgramsOnly);
        return foldgate::runInstallLauncher(DriveTable::fromEnvironment(), executableFolder(),
                                            options);
    });
}
