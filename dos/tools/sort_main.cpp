// SORT.EXE, placed in C:\DOS by the install launcher.
#include "dos/tools/sort.hpp"

int main(int argc, char** argv) {
    return brindle::tools::runToolProgram(argc, argv, false, 1, brindle::tools::runSort);
}
