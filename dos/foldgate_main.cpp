// FOLDGATE.EXE: installs Brindlemoore into C:\BRINDLE and starts its installer there.
#include <cstdio>

#include "dos/foldgate.hpp"
#include "platform/drives.hpp"
#include "platform/process.hpp"
#include "platform/program_entry.hpp"

namespace {

constexpr const char* ProgramsOnly = "--programs-only";
constexpr const char* Where = "--where";

brindle::ProgramDescription description() {
    using namespace brindle;
    ProgramDescription installLauncher{
        "foldgate",
        "[--programs-only | --where DOS-PATH]",
        "The Brindlemoore install launcher (FOLDGATE.EXE): makes C:\\BRINDLE, links the\n"
        "system's programs of its own folder into it under their DOS names (MENU.EXE,\n"
        "ZK_CONF.EXE, ZK_SETUP.EXE, ZK_START.COM, M.COM), COMMAND.COM at the root of C: and the\n"
        "DOS tools in C:\\DOS, and starts the installer there with its launch token; when the\n"
        "installer ends without an installation, it removes what it placed. Run it as\n"
        "brindlemoore, which installs on its first run.",
        Operands::DosTail,
        {{ProgramsOnly,
          "only link the programs in C:\\BRINDLE anew (copies and other links\n"
          "become links to this folder's); start nothing"},
         {Where,
          "print the host path of the file or folder DOS-PATH names (from C:\\), by the\n"
          "drive table and the DOS name rules of the programs; status 1 when none"}},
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
        if (run.has(Where) != (run.operands.size() == 1) || run.operands.size() > 1) {
            std::fprintf(stderr, "foldgate: --where takes one DOS path, nothing else does\n");
            return UsageStatus;
        }
        if (run.has(Where)) options.where = run.operands.front();
        return foldgate::runInstallLauncher(DriveTable::fromEnvironment(), executableFolder(),
                                            options);
    });
}
