#pragma once
// The interpreter's file commands: CD, MD, RD, DIR, DEL/ERASE, COPY, REN, TYPE, and the test of IF
// EXIST. Each takes the text after the command word and prints the DOS messages; the result is the
// command's status (0 when it did what it was asked).
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "dos/command/dos_state.hpp"
#include "dos/command/questions.hpp"

namespace brindle::dos {

class DeviceRoutes;

// The words of a command that are no switches.
std::vector<std::string> operands(std::string_view arguments);
// A DOS name mask applied to a name: "?" keeps the character at that place, "*" the rest of
// its part ("*.BAK" on "A.TXT" gives "A.BAK").
std::string applyRenameMask(std::string_view mask, std::string_view name);
// The host path of a name in a host folder: its existing entry of any case, else the upper-case
// name DOS would give a new file.
std::string entryInFolder(const std::string& hostFolder, const std::string& name);

// The files a DOS name or wildcard pattern names (a folder stands for all its files), sorted.
std::vector<std::filesystem::path> matchingFiles(const DosState& state, std::string_view dosName);

// DEL/ERASE; with /P each file is asked for. echoAnswers: the input is a file or a pipe, whose
// answer to "Are you sure (Y/N)?" is shown as read.
int deleteFiles(const DosState& state, std::string_view arguments, std::ostream& out,
                std::istream& in, const Question& ask = {}, bool echoAnswers = false);
// Whether COPY asks "Overwrite C:\X.TXT (Yes/No/All)?" before it replaces a file, as DOS 6.2
// did: by default at the prompt and not in a batch file; COPYCMD ("/Y" or "/-Y") changes the
// default, the command's own /Y or /-Y wins over both.
struct ReplaceQuestion {
    bool askByDefault = false;
    std::string copycmd;
    Question ask;
};

// COPY: one file to another, wildcards to a folder or to a name mask ("*.BAK"), files joined
// with "+" or by a wildcard into one file, /A (text up to Ctrl-Z) and /B (every byte).
// A device named as the target (PRN, COM1) gets the bytes through devices.
int copyFiles(const DosState& state, std::string_view arguments, std::ostream& out,
              std::istream& in, const DeviceRoutes& devices, const ReplaceQuestion& question = {});
int renameFiles(const DosState& state, std::string_view arguments, std::ostream& out);
int typeFile(const DosState& state, std::string_view arguments, std::ostream& out);

// MD/MKDIR and RD/RMDIR; DosError with DOS's text when the folder cannot be made or removed.
int makeDirectory(const DosState& state, std::string_view arguments, std::ostream& out);
int removeDirectory(const DosState& state, std::string_view arguments, std::ostream& out);

// CD/CHDIR: shows a drive's directory, or changes it.
int changeDirectory(DosState& state, std::string_view arguments, std::ostream& out);

}  // namespace brindle::dos
