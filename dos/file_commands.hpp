#pragma once
// The interpreter's file commands: CD, MD, RD, DIR, DEL/ERASE, COPY, REN, TYPE, and the test of IF
// EXIST. Each takes the text after the command word and prints the DOS messages; the result is the
// command's status (0 when it did what it was asked).
#include <filesystem>
#include <iosfwd>
#include <string_view>
#include <vector>

#include "dos/dos_state.hpp"

namespace brindle::dos {

// The files a DOS name or wildcard pattern names (a folder stands for all its files), sorted.
std::vector<std::filesystem::path> matchingFiles(const DosState& state, std::string_view dosName);

int deleteFiles(const DosState& state, std::string_view arguments, std::ostream& out,
                std::istream& in);
int copyFiles(const DosState& state, std::string_view arguments, std::ostream& out);
int renameFiles(const DosState& state, std::string_view arguments, std::ostream& out);
int typeFile(const DosState& state, std::string_view arguments, std::ostream& out);

// MD/MKDIR and RD/RMDIR; DosError with DOS's text when the folder cannot be made or removed.
int makeDirectory(const DosState& state, std::string_view arguments, std::ostream& out);
int removeDirectory(const DosState& state, std::string_view arguments, std::ostream& out);

// CD/CHDIR: shows a drive's directory, or changes it.
int changeDirectory(DosState& state, std::string_view arguments, std::ostream& out);

}  // namespace brindle::dos
