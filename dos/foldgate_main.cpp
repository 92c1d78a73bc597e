// FOLDGATE.EXE: installs Brindlemoore into C:\BRINDLE and starts its installer there.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "dos/foldgate.hpp"
#include "platform/drives.hpp"
#include "platform/process.hpp"

int main(int argc, char** argv) {
    using namespace brindle;
    try {
        const foldgate::Options options =
            foldgate::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
        return foldgate::runInstallLauncher(DriveTable::fromEnvironment(), executableFolder(),
                                            options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "FOLDGATE: %s\n", error.what());
        return 1;
    }
}
