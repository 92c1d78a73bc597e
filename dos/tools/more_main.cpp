// MORE.EXE, placed in C:\DOS by the install launcher.
#include "dos/tools/more.hpp"

int main(int argc, char** argv) {
    return brindle::tools::runToolProgram(argc, argv, true, 1, brindle::tools::runMore);
}
