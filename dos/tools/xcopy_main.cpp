// XCOPY.EXE, placed in C:\DOS by the install launcher.
#include "dos/tools/xcopy.hpp"

// All the work is done by runXcopy, which is handed over as a function; the value that
// runToolProgram returns becomes the exit status.
int main(int argc, char** argv) {
    using namespace brindle::tools;
    // The usage line and the status list are plain text, not derived from the code: a new switch
    // in parseXcopy or a new status must be added here by hand.
    return runToolProgram(
        argc, argv,
        {"XCOPY",
         "source [destination] [/A | /M] [/D:date] [/P] [/S [/E]] [/V] [/W]",
         "Copies files, and with /S the folders below the source (/E: empty ones too). /D:mm-dd-yy "
         "copies only those changed on that day or later; /A only those changed since their last "
         "backup (DOS's archive attribute, kept in the user extended attribute "
         "user.brindle.backed-up), /M the same and marks them backed up. /P asks "
         "before each file, /W waits for a key first; /V is accepted. An existing file is "
         "replaced.",
         {{0, "the files were copied"},
          {1, "no file was found"},
          {4, "a wrong command line"},
          {5, "a file could not be written"}},
         KeysFrom::StandardInput,
         4,
         runXcopy});
}
