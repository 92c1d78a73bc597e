// COMMAND.COM: "/C line", a batch file, or a prompt.
#include <string>
#include <vector>

#include "dos/interpreter.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return brindle::dos::runInterpreter(arguments);
}
