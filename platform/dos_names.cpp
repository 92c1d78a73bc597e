/*
 * Applies the DOS name rules as plain string work, then uses them to search a host folder. The
 * search sits in one internal function that hands back the errno of a folder it could not read.
 * The two public lookups differ only in that one turns this error into a DosError and the other
 * drops it.
 */
#include "platform/dos_names.hpp"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>

#include "platform/dos_error.hpp"

namespace brindle {

namespace {

// Characters no DOS name holds, besides the control characters.
constexpr std::string_view RefusedInNames = " .\"/\\[]:|<>+=;,*?";

bool allowedInName(char c) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and be refused
    // as control characters.
    return static_cast<unsigned char>(c) >= 0x20 &&
           RefusedInNames.find(c) == std::string_view::npos;
}

// An empty part passes, so callers test for emptiness themselves.
bool allAllowed(std::string_view part) {
    for (char c : part)
        if (!allowedInName(c)) return false;
    return true;
}

struct NameParts {
    std::string_view base;
    std::string_view extension;
    bool hasDot = false;
};

// hasDot tells "NAME." from "NAME", whose extensions are both empty. The parts are views into the
// caller's text and must not outlive it.
NameParts splitAtFirstDot(std::string_view name) {
    std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) return {name, {}, false};
    return {name.substr(0, dot), name.substr(dot + 1), true};
}

// The better of two entries that match equally: a real 8.3 name when asked, then byte order.
bool betterCandidate(const std::string& candidate, const std::optional<std::string>& best,
                     bool preferEightThree) {
    if (!best) return true;
    if (preferEightThree) {
        bool candidateFits = fitsEightThree(candidate);
        bool bestFits = fitsEightThree(*best);
        // Fitting 8.3 decides only when exactly one of the two fits; otherwise byte order does.
        if (candidateFits != bestFits) return candidateFits;
    }
    return candidate < *best;
}

// lstat does not follow links, so a link with a missing target still counts as an entry.
bool entryExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

char upperLetter(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = upperLetter(c);
    return result;
}

bool sameDosName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upperLetter(a[i]) != upperLetter(b[i])) return false;
    return true;
}

bool fitsEightThree(std::string_view name) {
    NameParts parts = splitAtFirstDot(name);
    if (parts.base.empty() || parts.base.size() > 8 || !allAllowed(parts.base)) return false;
    if (!parts.hasDot) return true;
    // A second dot lands in the extension and is refused there: "A.B.C" has the extension "B.C",
    // short enough but holding a dot.
    return !parts.extension.empty() && parts.extension.size() <= 3 && allAllowed(parts.extension);
}

std::string cutToEightThree(std::string_view name) {
    NameParts parts = splitAtFirstDot(name);
    // With no further dot, find gives npos and substr keeps the whole extension. "archive.tar.gz"
    // becomes "ARCHIVE.TAR".
    std::string_view extension = parts.extension.substr(0, parts.extension.find('.'));
    std::string cut = upperCase(parts.base.substr(0, 8));
    if (!extension.empty()) cut += "." + upperCase(extension.substr(0, 3));
    return cut;
}

std::string newEntryName(std::string_view name) {
    return fitsEightThree(name) ? upperCase(name) : cutToEightThree(name);
}

namespace {

// The lookup of findDosEntry; `failure` gets the error of a folder that cannot be read.
std::optional<std::string> lookUpDosEntry(const std::string& hostFolder, std::string_view name,
                                          int& failure) {
    failure = 0;
    // The explicit length 2 keeps the NUL in the search set. A NUL inside name would otherwise end
    // the path early in c_str().
    if (name.empty() || name.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos)
        return std::nullopt;
    if (name == "." || name == "..") return std::string(name);
    const std::string folder = hostFolder.empty() ? std::string(".") : hostFolder;
    // An exact hit returns before the folder is opened, so it needs no permission to list it.
    if (entryExists(folder + "/" + std::string(name))) return std::string(name);

    std::unique_ptr<DIR, int (*)(DIR*)> directory(::opendir(folder.c_str()), ::closedir);
    if (!directory) {
        failure = errno;
        return std::nullopt;
    }
    // Only the long name asked for is cut this way: "utilities" finds "UTILITIE", but "UTILITIE"
    // does not find "utilities".
    const bool cutApplies = !fitsEightThree(name);
    const std::string cutName = cutApplies ? cutToEightThree(name) : std::string();
    std::optional<std::string> sameName;
    std::optional<std::string> sameCut;
    // readdir returns null both at the end and on an error, and sets errno only for the error.
    errno = 0;
    while (const dirent* entry = ::readdir(directory.get())) {
        std::string candidate(entry->d_name);
        if (candidate == "." || candidate == "..") continue;
        // The scan never stops at a first match, as a better one may follow. Once a case-blind
        // match is held, cut names are no longer compared, because they could not win.
        if (sameDosName(candidate, name)) {
            if (betterCandidate(candidate, sameName, false)) sameName = candidate;
        } else if (cutApplies && !sameName && cutToEightThree(candidate) == cutName) {
            if (betterCandidate(candidate, sameCut, true)) sameCut = candidate;
        }
    }
    failure = errno;
    // A listing that broke off is discarded, since the better match may lie in the unread part.
    if (failure != 0) return std::nullopt;
    return sameName ? sameName : sameCut;
}

}  // namespace

std::optional<std::string> findDosEntry(const std::string& hostFolder, std::string_view name) {
    int failure = 0;
    // An empty name, "." or one holding "/" is settled before the folder is touched, so a missing
    // folder throws nothing for these.
    std::optional<std::string> entry = lookUpDosEntry(hostFolder, name, failure);
    if (failure == ENOENT || failure == ENOTDIR) throw DosError(dos_text::PathNotFound);
    if (failure != 0) throwDosErrno(failure);
    return entry;
}

std::optional<std::string> tryFindDosEntry(const std::string& hostFolder, std::string_view name) {
    int failure = 0;
    return lookUpDosEntry(hostFolder, name, failure);
}

}  // namespace brindle
