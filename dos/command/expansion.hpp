#pragma once
// The expansion of "%" in a command line before it is parsed: batch parameters, environment
// variables, and the variable of a FOR.
#include <string>
#include <string_view>
#include <vector>

#include "dos/command/environment.hpp"

namespace brindle::dos {

// A batch file line: %0 to %9 from the parameters, %NAME% from the environment ("" when not
// set), %% as one %. A lone % with no closing one is dropped.
std::string expandBatchLine(std::string_view line, const std::vector<std::string>& parameters,
                            const DosEnvironment& environment);

// A line typed at the prompt: %NAME% is replaced where NAME is set; everything else, %V of a
// FOR included, stays as typed.
std::string expandTypedLine(std::string_view line, const DosEnvironment& environment);

// The command of a FOR: every %V (V the one-character variable) replaced by the value.
std::string substituteForVariable(std::string_view command, char variable, std::string_view value);

}  // namespace brindle::dos
