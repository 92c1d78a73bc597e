#pragma once
// COMMAND.COM: runs one command line ("/C line") or a batch file with DOS semantics, over the
// drive table; any command that is not built in runs as a host program.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace brindle::dos {

// The whole interpreter in this process. arguments are those after the program name:
// "/C" and the command line (its words are joined by single blanks), a batch file name and its
// parameters, or nothing for a prompt that reads lines from `in` until EXIT. Built-in commands
// write to `out`; host programs write to the process's own standard output. The host working
// directory is the same afterwards as before. Returns the status of the last command.
int runInterpreter(const std::vector<std::string>& arguments, std::ostream& out = std::cout,
                   std::istream& in = std::cin);

// A DOS wildcard pattern ("*.MNU", "SUBMENU.*", "A?.BAT") against a file name, without regard
// to case: name and extension are matched apart, "*" takes the rest of its part and "?" one
// character or none at the end of its part.
bool matchesDosPattern(std::string_view pattern, std::string_view name);

}  // namespace brindle::dos
