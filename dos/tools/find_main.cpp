// FIND.EXE, placed in C:\DOS by the install launcher.
#include "dos/tools/find.hpp"

int main(int argc, char** argv) {
    return brindle::tools::runToolProgram(argc, argv, false, 2, brindle::tools::runFind);
}
