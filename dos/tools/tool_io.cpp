/*
 * Carries a tool from its process arguments to its errorlevel. The arguments are turned back into
 * one command tail; a tail asking for help is answered at once, and otherwise the keys, the
 * streams and the view of the drives are set up and handed to the tool's function. File names
 * reach the host through the drive table and the current folder, and a name on an unmapped drive
 * comes back as an empty result when files are opened or matched.
 */
#include "dos/tools/tool_io.hpp"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "dos/command/command_line.hpp"
#include "dos/command/dos_pattern.hpp"
#include "platform/dos_error.hpp"
#include "platform/dos_folders.hpp"
#include "platform/process.hpp"
#include "platform/program_entry.hpp"
#include "shared/text.hpp"

namespace brindle::tools {

namespace fs = std::filesystem;

std::string commandTail(const std::vector<std::string>& arguments) {
    std::string tail;
    for (const std::string& argument : arguments) {
        if (!tail.empty()) tail += ' ';
        // The words a b arriving as one argument become "a b" again; an argument that still has a
        // quote is left as it is.
        const bool lostQuotes = argument.find_first_of(" \t") != std::string::npos &&
                                argument.find('"') == std::string::npos;
        tail += lostQuotes ? '"' + argument + '"' : argument;
    }
    return tail;
}

std::string commandTailOf(const std::vector<std::string>& arguments,
                          const std::string& handedOver) {
    // The variable may be inherited from an earlier command with other arguments, so it counts
    // only when splitting it gives exactly these.
    if (!handedOver.empty() && dos::splitHostArguments(handedOver) == arguments) return handedOver;
    return commandTail(arguments);
}

void writeLine(std::ostream& out, std::string_view line) {
    out << line << "\r\n";
}

ToolFiles ToolFiles::fromProcess() {
    DriveTable drives = DriveTable::fromEnvironment();
    // Must come before the return, which moves drives away.
    DosLocation here = drives.locate(fs::current_path().string());
    return ToolFiles(std::move(drives), std::move(here));
}

std::string ToolFiles::hostPath(std::string_view dosPath) const {
    return drives_.hostPath(dosPath, here_);
}

std::optional<dos::FileSource> ToolFiles::openFile(std::string_view dosName) const {
    std::string host;
    try {
        host = hostPath(dosName);
    } catch (const DosError&) {
        // An unmapped drive reads as a missing file, so callers have one failure to handle.
        return std::nullopt;
    }
    if (!isHostFile(host)) return std::nullopt;
    return dos::FileSource::open(host);
}

std::vector<std::string> ToolFiles::matchingNames(std::string_view dosName) const {
    if (!dos::hasWildcard(dosName)) {
        // Opened only to see that it can be; the result is dropped at once.
        if (openFile(dosName)) return {std::string(dosName)};
        return {};
    }
    auto [folder, pattern] = splitDosFolder(dosName);
    std::vector<std::string> names;
    std::vector<FolderEntry> listed;
    try {
        // A pattern without a folder part lists the current folder, yet the names come back
        // without the ".".
        listed = listFolder(hostPath(folder.empty() ? "." : folder));
    } catch (const DosError&) {
        return {};  // an unmapped drive, a missing folder
    }
    // Hidden files (host dot files) match no wildcard, as in DIR.
    for (const FolderEntry& entry : listed)
        if (!entry.directory && !entry.hidden && dos::matchesDosPattern(pattern, entry.hostName))
            names.push_back(folder + upperCase(entry.hostName));
    std::sort(names.begin(), names.end());
    return names;
}

std::pair<std::string, std::string> splitDosFolder(std::string_view dosName) {
    std::size_t cut = dosName.find_last_of("\\/");
    // "A:FOO" has no separator, so the cut falls on the colon and gives "A:" and "FOO".
    if (cut == std::string_view::npos && dosName.size() >= 2 && dosName[1] == ':') cut = 1;
    if (cut == std::string_view::npos) return {"", std::string(dosName)};
    // The cut character stays with the folder, so folder + name gives the DOS name again.
    return {std::string(dosName.substr(0, cut + 1)), std::string(dosName.substr(cut + 1))};
}

}  // namespace brindle::tools

namespace brindle::tools {

bool asksForHelp(std::string_view tail) {
    for (const dos::TailWord& word : dos::scanTail(tail))
        if (word.text == "/?") return true;
    return false;
}

void showToolHelp(const ToolProgram& program, std::ostream& out) {
    const std::string summary = wrappedWords(program.summary);
    for (std::size_t start = 0; start < summary.size();) {
        // Each line must end in LF, the last included: with npos as end, end + 1 would wrap to 0
        // and the loop would start over.
        const std::size_t end = summary.find('\n', start);
        writeLine(out, std::string_view(summary).substr(start, end - start));
        start = end + 1;
    }
    writeLine(out, "");
    writeLine(out, std::string(program.name) + " " + program.usage);
}

namespace {

std::unique_ptr<KeySource> keysOf(const ToolProgram& program) {
    const bool console = program.keys == KeysFrom::Console ||
                         (program.keys == KeysFrom::StandardInput && standardInputIsTerminal());
    // Null tells the tool there is no console: MORE then never pauses and CHOICE reads standard
    // input.
    if (!console) return nullptr;
    return ConsoleKeyboard::open();
}

}  // namespace

int runToolProgram(int argc, char** argv, const ToolProgram& program) {
    ProgramDescription description{program.name,
                                   program.usage,
                                   program.summary,
                                   Operands::DosTail,
                                   {},
                                   driveEnvironment(),
                                   {}};
    description.environment.push_back(
        {dos::CommandTailVariable,
         "the command tail as typed, set by COMMAND.COM; used when the arguments are its words"});
    for (const auto& [status, meaning] : program.errorlevels)
        description.exitStatuses.push_back({status, meaning});
    return programMain(description, argc, argv, [&](const Invocation& invocation) {
        // Has to precede the first stream input or output to take effect reliably.
        std::ios::sync_with_stdio(false);
        const std::string tail =
            commandTailOf(invocation.operands, environmentValue(dos::CommandTailVariable));
        // Answered before the current folder is located, so help works even from a folder that
        // lies on no drive.
        if (asksForHelp(tail)) {
            showToolHelp(program, std::cout);
            std::cout.flush();
            return 0;
        }
        std::unique_ptr<KeySource> keys = keysOf(program);
        ToolStreams io{std::cin, std::cout, std::cerr, keys.get()};
        // Stays the result when fromProcess throws, since the tool is then not called.
        int status = program.failure;
        try {
            status = program.tool(tail, ToolFiles::fromProcess(), io);
        } catch (const OutsideDrivesError& error) {
            writeLine(std::cerr, error.explanation());
        }
        std::cout.flush();
        return status;
    });
}

}  // namespace brindle::tools
