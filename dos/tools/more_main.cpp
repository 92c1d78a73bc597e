// MORE.COM, placed in C:\DOS by the install launcher.
#include "dos/tools/more.hpp"

int main(int argc, char** argv) {
    using namespace brindle::tools;
    // Keys come from the console because standard input may be the text itself. 1 is the
    // errorlevel for a failed start, as for runMore's own errors.
    return runToolProgram(
        argc, argv,
        {"MORE",
         "[[drive:][path]filename ...]",
         "Shows the files, or standard input, one screen at a time; after each screen it waits "
         "for a key at the console.",
         {{0, "shown"}, {1, "an error"}},
         KeysFrom::Console,
         1,
         runMore});
}
