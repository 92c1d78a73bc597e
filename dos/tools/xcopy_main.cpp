// XCOPY.EXE, placed in C:\DOS by the install launcher.
#include "dos/tools/xcopy.hpp"

int main(int argc, char** argv) {
    return brindle::tools::runToolProgram(argc, argv, false, 4, brindle::tools::runXcopy);
}
