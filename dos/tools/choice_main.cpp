// CHOICE.COM, placed in C:\DOS by the install launcher.
#include "dos/tools/choice.hpp"

namespace {

int choice(std::string_view tail, const brindle::tools::ToolFiles&,
           const brindle::tools::ToolStreams& io) {
    return brindle::tools::runChoice(tail, io);
}

}  // namespace

int main(int argc, char** argv) {
    return brindle::tools::runToolProgram(argc, argv, true, 255, choice);
}
