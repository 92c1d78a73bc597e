// FIND.EXE, placed in C:\DOS by the install launcher.
#include "dos/tools/find.hpp"

int main(int argc, char** argv) {
    using namespace brindle::tools;
    // A failed start gives 2, not 1, so a batch file can tell it from a search without a hit. With
    // KeysFrom::Nowhere no console is opened, as FIND asks nothing.
    return runToolProgram(
        argc, argv,
        {"FIND",
         "[/V] [/C] [/N] [/I] \"string\" [[drive:][path]filename[ ...]]",
         "Searches for a text string in the files, or in standard input. /V shows the lines "
         "not containing it, /C only their count, /N their line numbers; /I ignores the case "
         "of a-z.",
         {{0, "a line was found"}, {1, "no line was found"}, {2, "an error"}},
         KeysFrom::Nowhere,
         2,
         runFind});
}
