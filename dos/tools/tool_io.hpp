#pragma once
// What the DOS tools (FIND, SORT, MORE, CHOICE, XCOPY) share: their command tail as DOS gave
// it to a program and the files they name on the drive table. The tail's words and switches
// are those of dos::scanTail; text is read a line at a time with dos::LineReader.
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dos/command/command_line.hpp"
#include "dos/command/line_reader.hpp"
#include "platform/console_keyboard.hpp"
#include "platform/drives.hpp"

namespace brindle::tools {

// The streams of a tool and the console keys (nullptr when there is no console).
struct ToolStreams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    KeySource* keys = nullptr;
};

// The command tail a DOS program would have been given: the arguments joined by blanks. An
// argument that holds a blank but no quote (the host shell took the quotes away) is put back
// in quotes.
std::string commandTail(const std::vector<std::string>& arguments);
// The tail the interpreter handed over (in CommandTailVariable) when the arguments are the
// words split from it, so that FIND "a  b" keeps both blanks; else commandTail(arguments).
std::string commandTailOf(const std::vector<std::string>& arguments, const std::string& handedOver);

// The line followed by CR LF, as the tools write every line.
void writeLine(std::ostream& out, std::string_view line);

// The files of the drive table as seen from the tool's current drive and folder.
class ToolFiles {
  public:
    ToolFiles(DriveTable drives, DosLocation here)
        : drives_(std::move(drives)), here_(std::move(here)) {}
    // The drives of the environment and the folder the process runs in. Throws
    // OutsideDrivesError when that folder lies on no drive.
    static ToolFiles fromProcess();

    const DriveTable& drives() const { return drives_; }
    const DosLocation& here() const { return here_; }
    // A DOS path to its host path (DosError for an unmapped drive).
    std::string hostPath(std::string_view dosPath) const;
    // The file a DOS name names, open for reading; nullopt when it is no readable file.
    std::optional<dos::FileSource> openFile(std::string_view dosName) const;
    // The DOS names a name or wildcard pattern stands for, in name order: the name itself
    // when it holds no wildcard and names a file, every matching file of its folder
    // otherwise; the folder part is kept as given.
    std::vector<std::string> matchingNames(std::string_view dosName) const;

  private:
    DriveTable drives_;
    DosLocation here_;
};

// The folder part of a DOS name with its drive and last backslash ("C:\SUB\", "A:", ""), and
// the name after it.
std::pair<std::string, std::string> splitDosFolder(std::string_view dosName);

}  // namespace brindle::tools

namespace brindle::tools {

using Tool = int (*)(std::string_view tail, const ToolFiles& files, const ToolStreams& io);

// Where a tool's keys come from.
enum class KeysFrom {
    Nowhere,
    // The terminal, even when standard input is a file or a pipe (MORE pages its standard
    // input and waits at the console).
    Console,
    // Standard input, as DOS gave keys through it (CHOICE, XCOPY's questions): a file or a pipe
    // is read byte by byte, the terminal in character mode.
    StandardInput,
};

// One tool program: how --help and /? describe it and how it runs.
struct ToolProgram {
    const char* name;
    const char* usage;
    const char* summary;
    std::vector<std::pair<int, const char*>> errorlevels;
    KeysFrom keys;
    int failure;  // the errorlevel when it cannot start (its folder lies on no drive)
    Tool tool;
};

// The main of a tool program: its tail from the arguments, its files from the environment
// and the working folder, the console when its keys come from there. A "/?" in the tail shows
// the name, the usage line and the summary instead, with errorlevel 0.
int runToolProgram(int argc, char** argv, const ToolProgram& program);

// Whether the tail asks for the help ("/?" as one of its switches).
bool asksForHelp(std::string_view tail);
// The help a tool shows for "/?", in CR LF lines.
void showToolHelp(const ToolProgram& program, std::ostream& out);

}  // namespace brindle::tools
