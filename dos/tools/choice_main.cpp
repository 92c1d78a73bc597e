// CHOICE.COM, placed in C:\DOS by the install launcher.
#include "dos/tools/choice.hpp"

namespace {

// Fits runChoice to the three-parameter Tool type; the files go unused because CHOICE opens none.
int choice(std::string_view tail, const brindle::tools::ToolFiles&,
           const brindle::tools::ToolStreams& io) {
    return brindle::tools::runChoice(tail, io);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace brindle::tools;
    // At a terminal the keys come through the console; from a file or pipe io.keys is null and
    // runChoice reads the bytes itself. The last 255 is the errorlevel when the tool cannot start.
    return runToolProgram(
        argc, argv,
        {"CHOICE",
         "[/C[:]choices] [/N] [/S] [/T[:]c,nn] [text]",
         "Waits for one of the choice keys (/C, YN by default), typed or read from standard "
         "input, and sets the "
         "errorlevel to its place. /N hides the choices, /S makes their case count, /T:c,nn "
         "takes c after nn seconds.",
         {{1, "the first choice, 2 the second, and so on"}, {255, "an error"}},
         KeysFrom::StandardInput,
         255,
         choice});
}
