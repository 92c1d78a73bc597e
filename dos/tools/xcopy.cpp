/*
 * Copies the files that match a DOS pattern from one folder, or a tree of them, to a folder or a
 * single file. The command tail is parsed into options first, and a bad one ends there with its
 * message. Otherwise the source is settled, then the target, since the recursive copy relies on
 * both. Source files are reached by host paths, while targets stay DOS paths until the moment they
 * are created. The counters and the failure flag are shared by the whole recursion, and the exit
 * status is worked out from them at the end.
 */
#include "dos/tools/xcopy.hpp"

#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <optional>
#include <system_error>
#include <variant>

#include "dos/command/dos_pattern.hpp"
#include "dos/command/typed_date.hpp"
#include "platform/archive_mark.hpp"
#include "platform/dos_error.hpp"
#include "platform/dos_files.hpp"
#include "platform/dos_folders.hpp"
#include "shared/text.hpp"

namespace brindle::tools {

namespace fs = std::filesystem;

namespace {

// These values are the exit status, and the status table in xcopy_main.cpp lists the same numbers,
// so the two must change together.
constexpr int Copied = 0;
constexpr int NoneFound = 1;
constexpr int BadCommandLine = 4;
constexpr int WriteFailed = 5;

struct XcopyOptions {
    std::string source;
    std::optional<std::string> target;
    bool subfolders = false;              // /S
    bool emptyFolders = false;            // /E
    bool confirm = false;                 // /P
    bool waitFirst = false;               // /W
    bool archivedOnly = false;            // /A and /M: only files changed since their backup
    bool clearArchive = false;            // /M: and the copied ones count as backed up
    std::optional<dos::TypedDate> since;  // /D:date: only files changed on that day or later
};

// Yields either complete options or the text of the first error; reading stops at that word.
// Operands and switches may come in any order, because operands are only collected here and
// counted after the loop.
std::variant<XcopyOptions, std::string> parseXcopy(std::string_view tail) {
    XcopyOptions options;
    std::vector<std::string> operands;
    for (const dos::TailWord& word : dos::scanTail(tail)) {
        const std::string_view body = word.body();
        if (!word.isSwitch()) {
            operands.push_back(word.text);
        } else if (word.is('S')) {
            options.subfolders = true;
        } else if (word.is('E')) {
            options.emptyFolders = true;
        } else if (word.is('P')) {
            options.confirm = true;
        } else if (word.is('W')) {
            options.waitFirst = true;
        } else if (word.is('A') || word.is('M')) {
            options.archivedOnly = true;
            // Or-ing keeps an earlier /M in force: "/M /A" and "/A /M" both end with archivedOnly
            // and clearArchive set.
            options.clearArchive = options.clearArchive || word.is('M');
        } else if (word.letter() == 'D' && body.size() > 2 && body[1] == ':') {
            // A bare "/D" or "/D:" fails the length test above and falls through to the invalid
            // switch message; only a date that is present but does not parse gets InvalidDate.
            options.since = dos::parseTypedDate(word.value());
            if (!options.since) return std::string(dos_text::InvalidDate);
        } else if (!word.is('V')) {  // every copy is written through: nothing to verify
            return dos::invalidSwitch(word.text);
        }
    }
    if (operands.empty() || operands.size() > 2)
        return std::string(dos_text::InvalidNumberOfParameters);
    options.source = operands[0];
    if (operands.size() == 2) options.target = operands[1];
    return options;
}

// "C:\DOCS" becomes "C:\DOCS\", so that a file name can be appended directly. "C:" is left alone,
// because "C:\" would mean the root instead of the current folder of that drive.
std::string withBackslash(std::string folder) {
    if (!folder.empty() && folder.back() != '\\' && folder.back() != ':') folder += '\\';
    return folder;
}

// The files and folders of one host folder, in name order. Hidden ones (host dot files) are
// left out, as DOS's XCOPY left hidden files alone.
struct FolderEntries {
    std::vector<FolderEntry> files;
    std::vector<std::string> folders;
};

FolderEntries entriesOf(const fs::path& folder) {
    FolderEntries entries;
    std::vector<FolderEntry> listed;
    try {
        listed = listFolder(folder.string());
    } catch (const DosError&) {
        return entries;  // a folder that cannot be read holds nothing to copy
    }
    for (const FolderEntry& entry : listed) {
        if (entry.hidden) continue;
        if (entry.directory)
            entries.folders.push_back(entry.hostName);
        else
            entries.files.push_back(entry);
    }
    return entries;
}

// XCOPY's own words for what stopped a copy.
std::string copyFailureText(const DosError& failure) {
    const std::string_view text = failure.what();
    if (text == dos_text::PermissionDenied) return dos_text::AccessDenied;
    if (text == dos_text::DiskFull) return dos_text::InsufficientDiskSpace;
    return dos_text::FileCreationError;
}

class Xcopy {
  public:
    Xcopy(const XcopyOptions& options, const ToolFiles& files, const ToolStreams& io)
        : options_(options), files_(files), io_(io) {}

    // The order matters: the cyclic test needs both ends settled, and the /W pause comes after the
    // checks, so that nobody presses a key for a command that is then refused.
    int run() {
        if (!locateSource()) return finish(NoneFound);
        if (!locateTarget()) return finish(BadCommandLine);
        if (options_.subfolders && targetFolder_ && isInside(*targetFolder_, sourceHost_)) {
            writeLine(io_.out, dos_text::CyclicCopy);
            return BadCommandLine;
        }
        if (options_.waitFirst) {
            io_.out << "Press any key to begin copying file(s)" << std::flush;
            // The answer is dropped, so the end of input starts the copy just as a key does.
            readAnswer();
            io_.out << "\r\n";
        }
        writeLine(io_.out, "Reading source file(s)...");
        copyFolder(sourceHost_, shownSource_, targetFolder_ ? *targetFolder_ : "");
        // Files declined at the /P prompt count as found. Answering N to every one therefore ends
        // with "0 File(s) copied" and status 0, not with a file-not-found message.
        if (copied_ == 0 && found_ == 0 && !failed_) {
            writeLine(io_.out, dos_text::named(dos_text::FileNotFound, upperCase(options_.source)));
            return finish(NoneFound);
        }
        // One failure is enough for status 5, even when other files were copied.
        return finish(failed_ ? WriteFailed : Copied);
    }

  private:
    // The host folder and the pattern of the source; false (with the message) when its
    // folder does not exist.
    bool locateSource() {
        std::string host;
        try {
            host = files_.hostPath(options_.source);
        } catch (const DosError& error) {
            writeLine(io_.out, error.what());
            return false;
        }
        // The whole operand is tried as a folder first, so naming a folder means all its files.
        // Only when it is none is its last part taken as the pattern.
        if (isHostFolder(host)) {
            sourceHost_ = host;
            pattern_ = "*.*";
            shownSource_ = withBackslash(upperCase(options_.source));
            return true;
        }
        auto [folder, pattern] = splitDosFolder(options_.source);
        pattern_ = pattern;
        shownSource_ = upperCase(folder);
        try {
            // A bare pattern such as "*.TXT" has no folder part and is looked up in the current
            // folder; shownSource_ then stays empty and the file lines show names alone.
            sourceHost_ = files_.hostPath(folder.empty() ? "." : folder);
        } catch (const DosError& error) {
            writeLine(io_.out, error.what());
            return false;
        }
        if (!isHostFolder(sourceHost_.string())) {
            writeLine(io_.out, dos_text::InvalidPath);
            return false;
        }
        return true;
    }

    // Where the files go: a folder (DOS path with its backslash), or one file.
    bool locateTarget() {
        // New folders and files get upper-case names, as DOS gives them.
        const std::string target = upperCase(options_.target.value_or("."));
        std::string host;
        try {
            host = files_.hostPath(target);
        } catch (const DosError& error) {
            writeLine(io_.out, error.what());
            return false;
        }
        // A trailing backslash or colon, "." and ".." can only mean a folder, so such a target is
        // accepted without a question even if it does not exist yet; makeFolder creates it later.
        const bool namedAsFolder =
            !target.empty() &&
            (target.back() == '\\' || target.back() == ':' || target == "." || target == "..");
        if (isHostFolder(host) || namedAsFolder) {
            targetFolder_ = withBackslash(target);
            return true;
        }
        if (isHostFile(host)) {
            targetFile_ = target;
            return true;
        }
        // Asks again after any other key. Only F, D or the end of input leaves the loop, and the
        // last makes the whole command end with status 4.
        for (;;) {
            io_.out << "Does " << target << " specify a file name\r\n"
                    << "or directory name on the target\r\n"
                    << "(F = file, D = directory)?" << std::flush;
            std::optional<char> answer = readAnswer();
            if (!answer) {
                io_.out << "\r\n";
                return false;
            }
            const char letter = upperCase(std::string(1, *answer)).front();
            if (letter == 'F' || letter == 'D') {
                io_.out << letter << "\r\n";
                if (letter == 'F')
                    targetFile_ = target;
                else
                    targetFolder_ = withBackslash(target);
                return true;
            }
            io_.out << "\r\n";
        }
    }

    // One answer key: from the console when there is one, else the next byte of standard
    // input that is not a line end.
    std::optional<char> readAnswer() {
        if (io_.keys != nullptr) {
            std::optional<unsigned char> key = io_.keys->readKey();
            if (!key) return std::nullopt;
            return static_cast<char>(*key);
        }
        char c = 0;
        // Line ends are skipped so that with piped input "Y\nN\n" the two answers are Y and N, not
        // the newline between them.
        while (io_.in.get(c))
            if (c != '\r' && c != '\n') return c;
        return std::nullopt;
    }

    // Walks up from the target to the root, looking for the source. With source /c/a and target
    // /c/a/b, the second step meets /c/a and the answer is true; a target equal to the source
    // counts as inside too. weakly_canonical is used since the target may not exist yet.
    bool isInside(const std::string& targetFolderDos, const std::string& sourceHost) const {
        std::error_code error;
        fs::path target = fs::weakly_canonical(files_.hostPath(targetFolderDos), error);
        fs::path source = fs::weakly_canonical(sourceHost, error);
        for (fs::path p = target; !p.empty(); p = p.parent_path()) {
            if (p == source) return true;
            // The root is its own parent, so without this test the loop would never end.
            if (p == p.parent_path()) break;
        }
        return false;
    }

    // Copies the matching files of one source folder, then (with /S) its folders. shown: the
    // folder as the file lines show it; target: the DOS folder it goes to ("" with a target
    // file).
    void copyFolder(const fs::path& host, const std::string& shown, const std::string& target) {
        // Listed before anything is created, so files that this call adds to the same folder are
        // not picked up.
        const FolderEntries entries = entriesOf(host);
        // Without /E a target folder is made only just before its first file, so folders with
        // nothing to copy leave no trace.
        if (!target.empty() && options_.emptyFolders) makeFolder(target);
        for (const FolderEntry& file : entries.files) {
            const std::string& name = file.hostName;
            if (!dos::matchesDosPattern(pattern_, name) || !changedSince(file) ||
                (options_.archivedOnly && !hasArchiveAttribute((host / name).string())))
                continue;
            ++found_;
            const std::string shownName = shown + upperCase(name);
            if (options_.confirm && !confirmed(shownName)) continue;
            // If the folder cannot be made, the rest of this source folder and everything below it
            // is given up; the caller still goes on with the neighbouring folders.
            if (!target.empty() && !makeFolder(target)) return;
            const std::string to = target.empty() ? *targetFile_ : target + upperCase(name);
            if (!copyOne(host / name, to)) continue;
            // Only after a successful copy, so a file that failed is still selected by the next /M
            // run.
            if (options_.clearArchive) clearArchiveAttribute((host / name).string());
            writeLine(io_.out, shownName);
        }
        if (!options_.subfolders || target.empty()) return;
        for (const std::string& folder : entries.folders) {
            const std::string dosName = upperCase(folder);
            // Both paths grow in step: for a folder "sub", "C:\A\" becomes "C:\A\SUB\" and "D:\B\"
            // becomes "D:\B\SUB\".
            copyFolder(host / folder, shown + dosName + "\\", target + dosName + "\\");
        }
    }

    bool changedSince(const FolderEntry& file) const {
        if (!options_.since) return true;
        const DosDateTime& changed = file.modified;
        // The time of day is left out, so a file changed at any hour of the given day qualifies.
        return dos::TypedDate{changed.year, changed.month, changed.day} >= *options_.since;
    }

    // Only y or Y copies the file. Any other key, and the end of input, means no.
    bool confirmed(const std::string& shownName) {
        io_.out << shownName << " (Y/N)?" << std::flush;
        std::optional<char> answer = readAnswer();
        const bool yes = answer && (*answer == 'y' || *answer == 'Y');
        io_.out << (answer ? std::string(1, *answer) : std::string()) << "\r\n";
        return yes;
    }

    bool makeFolder(const std::string& dosFolder) {
        std::error_code error;
        const std::string host = files_.hostPath(dosFolder);
        if (isHostFolder(host)) return true;
        fs::create_directories(host, error);
        if (error) {
            writeLine(io_.out, dos_text::UnableToCreateDirectory);
            failed_ = true;
            return false;
        }
        return true;
    }

    bool copyOne(const fs::path& from, const std::string& toDos) {
        std::error_code error;
        const fs::path to = files_.hostPath(toDos);
        // Compares the files themselves, not their names, so a link to the source is recognised
        // too. It must come before the copy, which would otherwise replace the source with itself.
        if (fs::exists(to, error) && fs::equivalent(from, to, error)) {
            writeLine(io_.out, dos_text::CopiedOntoItself);
            failed_ = true;
            return false;
        }
        try {
            // Whole or not at all: a full disk leaves the old target, or none.
            copyHostFile(from.string(), to.string());
        } catch (const DosError& failure) {
            writeLine(io_.out, copyFailureText(failure));
            failed_ = true;
            return false;
        }
        // The copy keeps the source's modification time, so a later /D judges it by when its
        // content changed, not by when it was copied. A time stamp that cannot be set does not
        // undo the copy.
        fs::last_write_time(to, fs::last_write_time(from, error), error);
        ++copied_;
        return true;
    }

    int finish(int status) {
        // The count is right-aligned in nine columns: 3 is printed after eight spaces.
        io_.out << std::setw(9) << copied_ << " File(s) copied\r\n";
        return status;
    }

    // The three references are not owned; what they refer to must outlive the object, as the
    // parsed options in runXcopy do.
    const XcopyOptions& options_;
    const ToolFiles& files_;
    const ToolStreams& io_;
    fs::path sourceHost_;
    std::string pattern_;
    std::string shownSource_;
    std::optional<std::string> targetFolder_;
    std::optional<std::string> targetFile_;
    // Counts files that passed the pattern, date and archive tests, before the /P question;
    // copied_ counts finished copies.
    std::size_t found_ = 0;
    std::size_t copied_ = 0;
    bool failed_ = false;
};

}  // namespace

int runXcopy(std::string_view tail, const ToolFiles& files, const ToolStreams& io) {
    auto parsed = parseXcopy(tail);
    if (auto* message = std::get_if<std::string>(&parsed)) {
        writeLine(io.out, *message);
        return BadCommandLine;
    }
    return Xcopy(std::get<XcopyOptions>(parsed), files, io).run();
}

}  // namespace brindle::tools
