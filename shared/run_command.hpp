#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "shared/console.hpp"

namespace brindle {

inline constexpr std::size_t MaxCommandLine = 124;

// Runs one command line through the interpreter that COMSPEC names (a DOS path through the
// drive table, or a host path), else \COMMAND.COM of the current drive, with the tail
// "/C line", and waits. The command's own result is not examined. A line over 124 characters
// or an interpreter that cannot be started throws DosError ("Illegal function call").
void runCommand(Console& console, std::string_view commandLine);

// The host path of that interpreter (it need not exist). Throws DosError
// ("Illegal function call") when COMSPEC names an unmapped drive or the current folder lies on
// no drive.
std::string interpreterProgram();
// The same, with nothing where interpreterProgram() throws.
std::optional<std::string> findInterpreterProgram();

}  // namespace brindle
