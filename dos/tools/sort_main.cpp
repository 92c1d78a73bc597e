// SORT.EXE, placed in C:\DOS by the install launcher.
#include "dos/tools/sort.hpp"

int main(int argc, char** argv) {
    using namespace brindle::tools;
    // No console is opened, since SORT takes standard input only as lines to sort. A failed start
    // gives 1, the same as runSort's errors.
    return runToolProgram(
        argc, argv,
        {"SORT",
         "[/R] [/+n] [[drive:][path]filename]",
         "Sorts the lines of the file, or of standard input, to standard output, without regard "
         "to the case of a-z. /R reverses the order; /+n compares the lines from column n on.",
         {{0, "sorted"}, {1, "an error"}},
         KeysFrom::Nowhere,
         1,
         runSort});
}
