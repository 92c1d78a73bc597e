/*
 * Carries out the file and folder commands in two layers. The upper functions take the DOS state,
 * the argument text and the streams, print DOS's messages and return 0 or 1; the lower ones unpack
 * a CommandContext, add what depends on it, such as questions and devices, and are listed in the
 * command table. Names go from operands() through matchingFiles(), which gives host paths to work
 * on. Errors of a single file are printed and the loop goes on, while a DosError from resolving a
 * path is left to the caller.
 */
#include "dos/command/file_commands.hpp"

#include <algorithm>
#include <array>
#include <iostream>

#include "dos/command/builtins.hpp"
#include "dos/command/command_line.hpp"
#include "dos/command/dir_command.hpp"
#include "dos/command/dos_devices.hpp"
#include "dos/command/dos_pattern.hpp"
#include "dos/command/environment.hpp"
#include "dos/command/line_reader.hpp"
#include "platform/dos_error.hpp"
#include "platform/dos_files.hpp"
#include "platform/dos_folders.hpp"
#include "platform/dos_names.hpp"

namespace brindle::dos {

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> filesOfFolder(const std::string& folder, std::string_view pattern) {
    std::vector<fs::path> files;
    std::vector<FolderEntry> entries;
    try {
        entries = listFolder(folder);
    } catch (const DosError&) {
        // A folder that cannot be listed gives no files, so the caller reports it as it would an
        // empty match.
        return files;
    }
    // Hidden entries are left out, so wildcard deletions and renames do not touch them.
    for (const FolderEntry& entry : entries)
        if (!entry.directory && !entry.hidden && matchesDosEntry(pattern, entry.hostName))
            files.push_back(fs::path(folder) / entry.hostName);
    return files;
}

// DEL's own reading of a lone "*": the names without an extension, as "*." is.
std::string deletionPattern(std::string_view dosName) {
    DosPathSplit parts = splitDosPath(dosName);
    return parts.name == "*" ? parts.folder + "*." : std::string(dosName);
}

// "*.*", or a folder named on its own: a deletion of every file in it.
bool namesWholeFolder(const DosState& state, std::string_view dosName) {
    DosPathSplit parts = splitDosPath(dosName);
    // The name comes from deletionPattern(), so a lone "*" is "*." by now and counts as no whole
    // folder. "SUB\" has an empty name, and "SUB" is caught by the folder test.
    return parts.name.empty() || parts.name == "*.*" || isHostFolder(state.hostPath(dosName));
}

// An answer typed at the terminal is on the screen already; one from a file or a pipe is shown
// as DOS showed what it read.
bool confirmed(std::ostream& out, std::istream& in, bool echoAnswer) {
    out << "All files in directory will be deleted!\r\nAre you sure (Y/N)?" << std::flush;
    std::string answer;
    // The end of the input counts as an empty answer and so as a no.
    if (!std::getline(in, answer)) answer.clear();
    // Input with DOS line ends leaves a "\r" behind, which would otherwise be echoed.
    if (!answer.empty() && answer.back() == '\r') answer.pop_back();
    if (echoAnswer) out << answer;
    out << "\r\n";
    auto first =
        std::find_if(answer.begin(), answer.end(), [](char c) { return c != ' ' && c != '\t'; });
    return first != answer.end() && (*first == 'Y' || *first == 'y');
}

// DOS rename masks: "?" keeps the source character at that place, "*" the rest of the part.
std::string applyMaskPart(std::string_view mask, std::string_view source) {
    std::string result;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        if (mask[i] == '*') {
            // The rest is taken from the mask's own position: "A*" on "MENU" gives "A" and then
            // "ENU", so "AENU".
            if (i < source.size()) result += source.substr(i);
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

}  // namespace

std::vector<std::string> operands(std::string_view arguments) {
    std::vector<std::string> words = splitWords(arguments);
    // Switches are dropped wherever they stand, so a command counts only real names; those that
    // know switches read them from the argument text.
    words.erase(std::remove_if(words.begin(), words.end(),
                               [](const std::string& word) { return isSwitch(word); }),
                words.end());
    return words;
}

std::string applyRenameMask(std::string_view mask, std::string_view source) {
    auto split = [](std::string_view name) {
        std::size_t dot = name.rfind('.');
        return dot == std::string_view::npos ? std::pair{name, std::string_view{}}
                                             : std::pair{name.substr(0, dot), name.substr(dot + 1)};
    };
    auto [maskBase, maskExtension] = split(mask);
    auto [sourceBase, sourceExtension] = split(source);
    std::string base = applyMaskPart(maskBase, sourceBase);
    std::string extension = applyMaskPart(maskExtension, sourceExtension);
    // The dot is written only before an extension: "*.BAK" turns "MENU.TXT" into "MENU.BAK", while
    // "NEW" gives plain "NEW" and drops the old extension.
    return extension.empty() ? base : base + "." + extension;
}

std::string entryInFolder(const std::string& folder, const std::string& name) {
    // An entry that is already there keeps its host spelling; otherwise the path ends in the name
    // DOS would give a new one. The path returned need not exist.
    const std::optional<std::string> entry = tryFindDosEntry(folder, name);
    return (fs::path(folder) / entry.value_or(newEntryName(name))).string();
}

std::vector<fs::path> matchingFiles(const DosState& state, std::string_view dosName) {
    DosPathSplit parts = splitDosPath(dosName);
    // A name without wildcards may be a file, which stands for itself, or a folder, which stands
    // for the files in it. Anything else gives an empty list.
    if (!hasWildcard(parts.name)) {
        std::string named = state.hostPath(dosName);
        if (isHostFile(named)) return {named};
        if (!isHostFolder(named)) return {};
        return filesOfFolder(named, "*.*");
    }
    return filesOfFolder(state.hostPath(parts.folder), parts.name);
}

int deleteFiles(const DosState& state, std::string_view arguments, std::ostream& out,
                std::istream& in, const Question& ask, bool echoAnswers) {
    std::vector<std::string> names = operands(arguments);
    const std::vector<TailWord> words = scanTail(arguments);
    // Without a way to ask, /P has no effect and the question about the whole folder stays in
    // force.
    const bool eachAsked = ask && std::any_of(words.begin(), words.end(),
                                              [](const TailWord& word) { return word.is('P'); });
    if (names.empty()) {
        out << dos_text::ParameterMissing << "\r\n";
        return 1;
    }
    int status = 0;
    for (const std::string& typed : names) {
        std::string name = deletionPattern(typed);
        // With /P each file is asked about, so the single question is left out. A no here skips
        // this name only and does not change the status.
        if (!eachAsked && namesWholeFolder(state, name) && !confirmed(out, in, echoAnswers))
            continue;
        // The list is complete before the first file goes, so deleting does not disturb the
        // search.
        std::vector<fs::path> files = matchingFiles(state, name);
        if (files.empty()) {
            out << dos_text::FileNotFound << "\r\n";
            status = 1;
        }
        for (const fs::path& file : files) {
            // /P: each file as DOS named it, "C:\SUB\A.TXT,    Delete (Y/N)?".
            if (eachAsked && ask(upperCase(dosPathText(state.drives().locate(file.string()))) +
                                     ",    Delete (Y/N)?",
                                 "YN") != 'Y')
                continue;
            try {
                // A file that cannot be removed sets the status to 1, but those after it are still
                // tried.
                removeHostFile(file.string());
            } catch (const DosError&) {
                out << dos_text::AccessDenied << "\r\n";
                status = 1;
            }
        }
    }
    return status;
}

int renameFiles(const DosState& state, std::string_view arguments, std::ostream& out) {
    std::vector<std::string> names = operands(arguments);
    if (names.size() < 2) {
        out << dos_text::ParameterMissing << "\r\n";
        return 1;
    }
    const std::string& newName = names[1];
    // The new name may not lead to another folder or drive, because each file is renamed where it
    // lies.
    if (newName.find_first_of("\\/:") != std::string::npos) {
        out << dos_text::InvalidParameter << "\r\n";
        return 1;
    }
    std::vector<fs::path> sources = matchingFiles(state, names[0]);
    // matchingFiles() answers a folder's name with the files inside it; without the second test,
    // renaming a folder would rename its contents.
    if (sources.empty() || isHostFolder(state.hostPath(names[0]))) {
        out << dos_text::DuplicateOrNotFound << "\r\n";
        return 1;
    }
    int status = 0;
    for (const fs::path& source : sources) {
        const std::string folder = source.parent_path().string();
        // The mask is applied to each source's own name: with "*.BAK", "A.TXT" and "B.TXT" get
        // different targets. The result is then put into DOS form.
        const std::string wanted =
            newEntryName(applyRenameMask(newName, source.filename().string()));
        const std::string existing = entryInFolder(folder, wanted);
        // A target that exists blocks the rename unless it is the source itself, which lets a
        // change of case through, as from "menu.txt" to "MENU.TXT".
        const bool done = (!folderEntry(existing) || sameHostEntry(existing, source.string())) &&
                          renameEntry(source.string(), (fs::path(folder) / wanted).string());
        if (!done) {
            out << dos_text::DuplicateOrNotFound << "\r\n";
            status = 1;
        }
    }
    return status;
}

int typeFile(const DosState& state, std::string_view arguments, std::ostream& out) {
    std::vector<std::string> names = operands(arguments);
    if (names.empty()) {
        out << dos_text::ParameterMissing << "\r\n";
        return 1;
    }
    const std::string path = state.hostPath(names[0]);
    std::optional<FileSource> file;
    // Without this test a folder's name would reach open(); so it is reported as a file that was
    // not found.
    if (isHostFile(path)) file = FileSource::open(path);
    if (!file) {
        out << dos_text::FileNotFound << "\r\n";
        return 1;
    }
    pourBytes(*file, true, [&out](std::string_view bytes) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    });
    return 0;
}

int changeDirectory(DosState& state, std::string_view arguments, std::ostream& out) {
    std::string_view target = trim(arguments);
    // A bare "D:" shows that drive's directory and changes nothing, as does an empty argument for
    // the current drive.
    if (target.empty() || (target.size() == 2 && target[1] == ':')) {
        char drive = target.empty() ? state.drive() : target[0];
        // The drive is checked first, since on() would answer "\" even for a letter that is not
        // mapped.
        state.requireDrive(drive);
        out << dosPathText(state.on(drive)) << "\r\n";
        return 0;
    }
    state.changeDirectory(target);
    return 0;
}

int makeDirectory(const DosState& state, std::string_view arguments, std::ostream& out) {
    std::vector<std::string> names = operands(arguments);
    if (names.empty()) {
        out << dos_text::ParameterMissing << "\r\n";
        return 1;
    }
    makeFolder(state.hostPathForNewFile(names[0]));
    return 0;
}

int removeDirectory(const DosState& state, std::string_view arguments, std::ostream& out) {
    std::vector<std::string> names = operands(arguments);
    if (names.empty()) {
        out << dos_text::ParameterMissing << "\r\n";
        return 1;
    }
    DosLocation target = state.resolve(names[0]);
    // Each drive has its own current directory, so one on a drive other than the current one is
    // protected too.
    if (target.directory == state.on(target.drive).directory) {
        out << dos_text::named(dos_text::RemoveCurrentDirectory, dosPathText(target)) << "\r\n";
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
    // The listing pauses through this callback, which keeps listDirectory() free of the command
    // context.
    return listDirectory(context.state, context.environment, arguments, context.out,
                         [&context] { pressAnyKey(context); });
}

int deleteCommand(CommandContext& context, std::string_view arguments) {
    // The last argument has answers echoed when input comes from a file, because they are not on
    // the screen then.
    return deleteFiles(context.state, arguments, context.out, context.in, askOn(context),
                       context.streams.inputFile != nullptr);
}

int copyCommand(CommandContext& context, std::string_view arguments) {
    ReplaceQuestion question;
    question.ask = askOn(context);
    // Only a line typed at the prompt asks without being told to; lines of any other origin start
    // with this off.
    question.askByDefault = context.origin() == LineOrigin::Prompt;
    // A line given with /C is how the system's own programs copy their files ("copy menu.bat
    // c:\menu.bat > nul"), with nobody to answer: COPYCMD does not make it ask.
    if (context.origin() != LineOrigin::CommandOption)
        question.copycmd = context.environment.value("COPYCMD");
    return copyFiles(context.state, arguments, context.out, context.in, context.devices(),
                     question);
}

int renameCommand(CommandContext& context, std::string_view arguments) {
    return renameFiles(context.state, arguments, context.out);
}

// TYPE of a device: what it gives up to a Ctrl-Z or its end; the printer has nothing to read.
int typeDevice(CommandContext& context, const DosDevice& device) {
    // NUL is at its end at once. It must return here, as openForReading() would report a read
    // fault for it.
    if (device.kind == DeviceKind::Null) return 0;
    // This has to live as long as the loop, since the stream below may belong to it. The console
    // opens nothing and reads the command's own input.
    std::optional<SharedFile> file;
    if (device.kind != DeviceKind::Console) file.emplace(context.devices().openForReading(device));
    std::istream& in = file ? file->in() : context.in;
    // The character is kept as an int so that byte 0xFF is not taken for the end. The Ctrl-Z
    // (0x1A) is read but not written.
    for (int c = in.get(); c != std::char_traits<char>::eof() && c != 0x1A; c = in.get())
        context.out.put(static_cast<char>(c));
    return 0;
}

int typeCommand(CommandContext& context, std::string_view arguments) {
    std::vector<std::string> names = operands(arguments);
    // The device test comes before any file is looked up, so "TYPE CON.TXT" reads the console even
    // if a host file has that name. Only the first name counts.
    if (!names.empty())
        if (std::optional<DosDevice> device = dosDevice(names.front()))
            return typeDevice(context, *device);
    return typeFile(context.state, arguments, context.out);
}

int changeDirectoryCommand(CommandContext& context, std::string_view arguments) {
    return changeDirectory(context.state, arguments, context.out);
}

// Long and short spellings share one handler, so a change to DEL is a change to ERASE as well.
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

std::span<const BuiltinCommand> fileCommands() {
    // The table is static, so the span stays valid for the whole run.
    return Commands;
}

}  // namespace brindle::dos
