/*
 * Carries out the DOS file commands on host files. Each command splits its arguments into
 * operands, lets the interpreter's state turn DOS names into host paths, and works on the list of
 * files that matchingFiles finds. Problems with single files are printed and remembered in a
 * status, mostly so that the remaining files still get their turn. The public functions take just
 * the state and streams they need; thin handlers at the end unpack the command context for them
 * and are listed in the command table.
 */
#include "dos/file_commands.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <system_error>

#include "dos/builtins.hpp"
#include "dos/command_line.hpp"
#include "dos/dir_command.hpp"
#include "dos/interpreter.hpp"
#include "platform/dos_error.hpp"
#include "platform/dos_files.hpp"
#include "platform/dos_folders.hpp"
#include "platform/dos_names.hpp"

namespace brindle::dos {

namespace fs = std::filesystem;

namespace {

constexpr const char* ParameterMissing = "Required parameter missing";
constexpr const char* AccessDenied = "Access denied";

bool hasWildcard(std::string_view name) {
    return name.find_first_of("*?") != std::string_view::npos;
}

bool isSwitch(std::string_view word) {
    return !word.empty() && word.front() == '/';
}

// The words that are not switches, in their order. A switch is dropped wherever it stands, so "/V
// A.TXT B.TXT" and "A.TXT B.TXT /V" give the same two names.
std::vector<std::string> operands(std::string_view arguments) {
    std::vector<std::string> words = splitWords(arguments);
    words.erase(std::remove_if(words.begin(), words.end(),
                               [](const std::string& word) { return isSwitch(word); }),
                words.end());
    return words;
}

bool isDirectory(const fs::path& path) {
    // The form with an error code does not throw: a path that is missing or cannot be read simply
    // counts as no folder.
    std::error_code error;
    return fs::is_directory(path, error);
}

bool isRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::vector<fs::path> filesOfFolder(const fs::path& folder, std::string_view pattern) {
    std::vector<fs::path> files;
    std::error_code error;
    // Stepping with an error code ends the loop on a read error instead of throwing, and the files
    // found so far are still returned.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (name.front() == '.') continue;  // host dot files are nobody's DOS files
        if (isRegularFile(it->path()) && matchesDosPattern(pattern, name))
            files.push_back(it->path());
    }
    // The host lists a folder in no fixed order; sorting gives commands, and a joined COPY above
    // all, the same order each time.
    std::sort(files.begin(), files.end());
    return files;
}

// "*.*", or a folder named on its own: a deletion of every file in it.
bool namesWholeFolder(const DosState& state, std::string_view dosName) {
    DosPathSplit parts = splitDosPath(dosName);
    // A narrower mask such as "*.TXT" is not in this list, so DEL asks no question for it.
    return parts.name.empty() || parts.name == "*" || parts.name == "*.*" ||
           isDirectory(state.hostPath(dosName));
}

bool confirmed(std::ostream& out, std::istream& in) {
    out << "All files in directory will be deleted!\r\nAre you sure (Y/N)?" << std::flush;
    std::string answer;
    // At the end of the input there is no answer, and that counts as a no.
    if (!std::getline(in, answer)) answer.clear();
    out << "\r\n";
    // The first character that is not a blank or tab decides: "  yes" confirms, while an empty
    // line or any other letter refuses.
    auto first =
        std::find_if(answer.begin(), answer.end(), [](char c) { return c != ' ' && c != '\t'; });
    return first != answer.end() && (*first == 'Y' || *first == 'y');
}

void printCopied(std::ostream& out, int count) {
    // The count is set to the right in nine columns, so 3 is printed after eight blanks.
    out << std::setw(9) << count << " file(s) copied\r\n";
}

bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code error;
    // When the target does not exist yet the answer is false, so a new file is never taken for its
    // own source.
    return fs::equivalent(a, b, error);
}

// The target inside a folder for a file of that name: an existing entry of any case, or a new
// upper-case name.
fs::path entryInFolder(const fs::path& folder, const std::string& name) {
    // A lookup that throws is treated like a name that was not found, and the name for a new entry
    // is used.
    std::optional<std::string> entry;
    try {
        entry = findDosEntry(folder.string(), name);
    } catch (const DosError&) {
    }
    return folder / entry.value_or(newEntryName(name));
}

bool appendFile(const fs::path& from, std::ofstream& to) {
    std::ifstream source(from, std::ios::binary);
    if (!source) return false;
    to << source.rdbuf();
    return static_cast<bool>(to);
}

// A copy that fails (a full disk) leaves no part of a file behind.
bool copyOne(const fs::path& from, const fs::path& to) {
    // Turns the exception into a plain false, so that copyFiles can report this file and go on
    // with the next.
    try {
        copyHostFile(from.string(), to.string());
        return true;
    } catch (const DosError&) {
        return false;
    }
}

// DOS rename masks: "?" keeps the source character at that place, "*" the rest of the part.
std::string applyMaskPart(std::string_view mask, std::string_view source) {
    // Mask and source are walked by the same index. With the mask "A?C*" and the source "WXYZ",
    // the A stands, "?" keeps X, the C stands and "*" adds the rest from index 3, which gives
    // "AXCZ". Past the end of the source, "?" and "*" add nothing.
    std::string result;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        if (mask[i] == '*') {
            if (i < source.size()) result += source.substr(i);
            // "*" takes all that is left of the source, so whatever follows it in the mask is
            // ignored.
            break;
        }
        if (mask[i] == '?') {
            if (i < source.size()) result += source[i];
        } else {
            result += mask[i];
        }
    }
    return result;
}

std::string applyRenameMask(std::string_view mask, std::string_view source) {
    auto split = [](std::string_view name) {
        // The last dot parts base and extension: "A.B.TXT" gives "A.B" and "TXT".
        std::size_t dot = name.rfind('.');
        return dot == std::string_view::npos ? std::pair{name, std::string_view{}}
                                             : std::pair{name.substr(0, dot), name.substr(dot + 1)};
    };
    // Base and extension are masked separately: "*.BAK" on "REPORT.TXT" gives "REPORT.BAK". A mask
    // without a dot has an empty extension, so "NOTES" on the same file gives "NOTES" and the old
    // extension is gone.
    auto [maskBase, maskExtension] = split(mask);
    auto [sourceBase, sourceExtension] = split(source);
    std::string base = applyMaskPart(maskBase, sourceBase);
    std::string extension = applyMaskPart(maskExtension, sourceExtension);
    return extension.empty() ? base : base + "." + extension;
}

}  // namespace

// Finds the files a DOS name stands for: a plain file is itself, a folder stands for all files
// directly in it, and a wildcard is matched in its folder. Folders are never in the list, and
// nothing found is an empty list, not an error.
std::vector<fs::path> matchingFiles(const DosState& state, std::string_view dosName) {
    DosPathSplit parts = splitDosPath(dosName);
    if (!hasWildcard(parts.name)) {
        fs::path named = state.hostPath(dosName);
        if (isRegularFile(named)) return {named};
        if (!isDirectory(named)) return {};
        return filesOfFolder(named, "*.*");
    }
    return filesOfFolder(state.hostPath(parts.folder), parts.name);
}

int deleteFiles(const DosState& state, std::string_view arguments, std::ostream& out,
                std::istream& in) {
    std::vector<std::string> names = operands(arguments);
    if (names.empty()) {
        out << ParameterMissing << "\r\n";
        return 1;
    }
    int status = 0;
    for (const std::string& name : names) {
        // The question comes before the files are looked up. A refusal skips this name only and
        // leaves the status as it was, so saying no is not a failure.
        if (namesWholeFolder(state, name) && !confirmed(out, in)) continue;
        std::vector<fs::path> files = matchingFiles(state, name);
        if (files.empty()) {
            out << dos_text::FileNotFound << "\r\n";
            status = 1;
        }
        for (const fs::path& file : files) {
            std::error_code error;
            // remove gives false both on an error and when the file has gone in the meantime;
            // either way the other files are still tried.
            if (!fs::remove(file, error)) {
                out << AccessDenied << "\r\n";
                status = 1;
            }
        }
    }
    return status;
}

int copyFiles(const DosState& state, std::string_view arguments, std::ostream& out) {
    std::vector<std::string> names = operands(arguments);
    if (names.empty()) {
        out << ParameterMissing << "\r\n";
        return 1;
    }
    std::vector<fs::path> sources = matchingFiles(state, names[0]);
    if (sources.empty()) {
        out << dos_text::FileNotFound << "\r\n";
        printCopied(out, 0);
        return 1;
    }
    const std::string target = names.size() > 1 ? names[1] : std::string();
    fs::path targetPath = state.hostPath(target);
    // Without a target, or with one that ends in a backslash, the copy goes into a folder by its
    // form alone, whether or not that folder exists.
    const bool intoFolder = target.empty() || target.back() == '\\' || isDirectory(targetPath);
    // Only a file target gets its final path here; for a folder, the name is worked out for each
    // source in the loop below.
    if (!intoFolder) targetPath = state.hostPathForNewFile(target);

    int copied = 0;
    int status = 0;
    // Tells whether to skip this source, and reports and records it if so. It must run before
    // copyOne, while the source is still whole.
    auto refuseSelfCopy = [&](const fs::path& source, const fs::path& destination) {
        if (!sameFile(source, destination)) return false;
        out << "File cannot be copied onto itself\r\n";
        status = 1;
        return true;
    };
    // Each source has a destination of its own here: its name in the folder, or the one file named
    // when there is a single source.
    if (intoFolder || sources.size() == 1) {
        for (const fs::path& source : sources) {
            fs::path destination =
                intoFolder ? entryInFolder(targetPath, source.filename().string()) : targetPath;
            if (refuseSelfCopy(source, destination)) continue;
            if (copyOne(source, destination)) {
                ++copied;
            } else {
                out << "File creation error\r\n";
                status = 1;
            }
        }
    } else {
        // Several files into one: joined in turn, as DOS does.
        std::ofstream joined(targetPath, std::ios::binary | std::ios::trunc);
        for (const fs::path& source : sources) {
            if (!joined || !appendFile(source, joined)) {
                out << "File creation error\r\n";
                status = 1;
                break;
            }
        }
        if (status == 0) {
            // A join makes one file, so three sources still report 1 file copied; a failed join
            // reports 0.
            copied = 1;
        } else {
            joined.close();
            std::error_code ignored;
            fs::remove(targetPath, ignored);  // a failed copy leaves no part of a file
        }
    }
    printCopied(out, copied);
    return status;
}

int renameFiles(const DosState& state, std::string_view arguments, std::ostream& out) {
    std::vector<std::string> names = operands(arguments);
    if (names.size() < 2) {
        out << ParameterMissing << "\r\n";
        return 1;
    }
    const std::string& newName = names[1];
    // The new name must be a bare name, because each file is renamed within the folder it is in.
    if (newName.find_first_of("\\/:") != std::string::npos) {
        out << "Invalid parameter\r\n";
        return 1;
    }
    std::vector<fs::path> sources = matchingFiles(state, names[0]);
    // For a folder matchingFiles returns the files in it, so without the second test renaming a
    // folder would rename its contents.
    if (sources.empty() || isDirectory(state.hostPath(names[0]))) {
        out << "Duplicate file name or File not found\r\n";
        return 1;
    }
    int status = 0;
    for (const fs::path& source : sources) {
        fs::path target = source.parent_path() /
                          newEntryName(applyRenameMask(newName, source.filename().string()));
        // Looks the new name up without regard to case, so a target README.TXT also finds an
        // existing readme.txt.
        fs::path existing = entryInFolder(source.parent_path(), target.filename().string());
        std::error_code error;
        // The existing entry may be the source itself, when only the case of its name changes;
        // that is not a clash.
        bool taken = fs::exists(existing, error) && !sameFile(existing, source);
        // On POSIX hosts a rename replaces an existing file without a word, so it must not be
        // tried when the name is taken.
        if (!taken) fs::rename(source, target, error);
        if (taken || error) {
            out << "Duplicate file name or File not found\r\n";
            status = 1;
        }
    }
    return status;
}

int typeFile(const DosState& state, std::string_view arguments, std::ostream& out) {
    std::vector<std::string> names = operands(arguments);
    if (names.empty()) {
        out << ParameterMissing << "\r\n";
        return 1;
    }
    fs::path path = state.hostPath(names[0]);
    std::ifstream file(path, std::ios::binary);
    // The regular file test is needed beside the stream's own state, since on some hosts a folder
    // can be opened as a stream.
    if (!isRegularFile(path) || !file) {
        out << dos_text::FileNotFound << "\r\n";
        return 1;
    }
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Without a Ctrl-Z find gives npos, and substr then returns the whole text.
    out << bytes.substr(0, bytes.find('\x1A'));  // DOS text ends at Ctrl-Z
    return 0;
}

int changeDirectory(DosState& state, std::string_view arguments, std::ostream& out) {
    std::string_view target = trim(arguments);
    // "CD" alone shows the current folder, and "CD D:" shows the one kept for D: without going
    // there. Anything else is a folder to change to, taken whole with its inner blanks and not
    // split into operands.
    if (target.empty() || (target.size() == 2 && target[1] == ':')) {
        char drive = target.empty() ? state.drive() : target[0];
        out << dosPathText(state.on(drive)) << "\r\n";
        return 0;
    }
    state.changeDirectory(target);
    return 0;
}

int makeDirectory(const DosState& state, std::string_view arguments, std::ostream& out) {
    std::vector<std::string> names = operands(arguments);
    if (names.empty()) {
        out << ParameterMissing << "\r\n";
        return 1;
    }
    makeFolder(state.hostPathForNewFile(names[0]));
    return 0;
}

int removeDirectory(const DosState& state, std::string_view arguments, std::ostream& out) {
    std::vector<std::string> names = operands(arguments);
    if (names.empty()) {
        out << ParameterMissing << "\r\n";
        return 1;
    }
    DosLocation target = state.resolve(names[0]);
    // Compared with the current folder of the target's own drive, so RD D:\WORK is refused while
    // D: stands in \WORK, even when another drive is the current one.
    if (target.directory == state.on(target.drive).directory) {
        out << "Attempt to remove current directory - " << dosPathText(target) << "\r\n";
        return 1;
    }
    removeFolder(state.hostPath(names[0]));
    return 0;
}

namespace {

int makeDirectoryCommand(CommandContext& context, std::string_view arguments) {
    return makeDirectory(context.state, arguments, context.out);
}

int removeDirectoryCommand(CommandContext& context, std::string_view arguments) {
    return removeDirectory(context.state, arguments, context.out);
}

int directoryCommand(CommandContext& context, std::string_view arguments) {
    return listDirectory(context.state, context.environment, arguments, context.out, context.in);
}

// DEL needs the input stream as well, because confirmed reads the answer to its question from it.
int deleteCommand(CommandContext& context, std::string_view arguments) {
    return deleteFiles(context.state, arguments, context.out, context.in);
}

int copyCommand(CommandContext& context, std::string_view arguments) {
    return copyFiles(context.state, arguments, context.out);
}

int renameCommand(CommandContext& context, std::string_view arguments) {
    return renameFiles(context.state, arguments, context.out);
}

int typeCommand(CommandContext& context, std::string_view arguments) {
    return typeFile(context.state, arguments, context.out);
}

int changeDirectoryCommand(CommandContext& context, std::string_view arguments) {
    return changeDirectory(context.state, arguments, context.out);
}

// Names that mean the same share one handler, such as DEL and ERASE or MD and MKDIR, so a change
// to a command reaches both of its names.
constexpr std::array Commands = {
    BuiltinCommand{"CD", changeDirectoryCommand}, BuiltinCommand{"CHDIR", changeDirectoryCommand},
    BuiltinCommand{"COPY", copyCommand},          BuiltinCommand{"DEL", deleteCommand},
    BuiltinCommand{"DIR", directoryCommand},      BuiltinCommand{"ERASE", deleteCommand},
    BuiltinCommand{"MD", makeDirectoryCommand},   BuiltinCommand{"MKDIR", makeDirectoryCommand},
    BuiltinCommand{"RD", removeDirectoryCommand}, BuiltinCommand{"REN", renameCommand},
    BuiltinCommand{"RENAME", renameCommand},      BuiltinCommand{"RMDIR", removeDirectoryCommand},
    BuiltinCommand{"TYPE", typeCommand},
};

}  // namespace

// Like controlCommands, returns a view of a static table that callers may hold for as long as the
// program runs.
std::span<const BuiltinCommand> fileCommands() {
    return Commands;
}

}  // namespace brindle::dos
