/*
 * Turns a DIR command line into a printed listing of host folders. listDirectory fills one
 * DirOptions from DIRCMD and then from the arguments, and hands each name to listOne, which splits
 * it into a folder and a pattern and prints the volume lines. listFolderTree then gathers, filters
 * and sorts a folder's entries, prints them and, with /S, calls itself for the subfolders, passing
 * totals back up. Output passes through one shared Listing, whose line count drives the pause, so
 * its folder name has to be set before a folder's lines are written.
 */
#include "dos/command/dir_command.hpp"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "dos/command/command_line.hpp"
#include "dos/command/dos_pattern.hpp"
#include "dos/command/environment.hpp"
#include "platform/dos_error.hpp"
#include "platform/dos_folders.hpp"
#include "platform/dos_names.hpp"

namespace brindle::dos {

namespace {

constexpr int LinesPerScreen = 23;  // a 25-line screen less the prompt of the pause

// DIRCMD and the command line write into the same object, so a later switch overrides an earlier
// one, and "/-W" can undo a "/W" from DIRCMD.
struct DirOptions {
    bool wide = false;
    bool pause = false;
    bool bare = false;
    bool subfolders = false;
    bool lower = false;
    bool allAttributes = false;  // /A: hidden entries too
    // Three states: unset means no filter, true keeps only entries with the attribute, false only
    // those without it.
    std::optional<bool> directories, hidden, readOnly;
    bool sorted = false;
    std::string order;  // /O letters, each maybe after "-"
};

// Thrown while the words are parsed and caught in listDirectory, which puts the "/" back in front
// of the text for the message.
struct InvalidSwitch {
    std::string text;
};

// Reads the letters after /A, where "-" negates just the next letter. "D-R" sets directories to
// true and readOnly to false, so writable directories remain. Filters not named here keep their
// earlier value; "/-A" is what clears them.
void setAttributes(DirOptions& options, std::string_view letters) {
    options.allAttributes = true;
    bool negate = false;
    for (char c : letters) {
        if (c == '-') {
            negate = true;
            continue;
        }
        // Stays null for the letters that are accepted but filter nothing, so that the assignment
        // below is skipped for them.
        std::optional<bool>* wanted = nullptr;
        switch (upperLetter(c)) {
            case 'D':
                wanted = &options.directories;
                break;
            case 'H':
                wanted = &options.hidden;
                break;
            case 'R':
                wanted = &options.readOnly;
                break;
            case 'A':
            case 'S':
                break;  // every host entry is archived; none is a system file
            default:
                throw InvalidSwitch{std::string(letters)};
        }
        if (wanted) *wanted = !negate;
        // A and S use up a "-" as well, so in "-SD" the D is not negated.
        negate = false;
    }
}

void setSwitch(DirOptions& options, std::string_view text) {
    std::string word = upperCase(text);
    bool off = !word.empty() && word.front() == '-';
    // name and rest are views into the local word, so whatever must outlive this call has to be
    // copied, as the /O letters are.
    std::string_view name = std::string_view(word).substr(off ? 1 : 0);
    if (name.empty()) throw InvalidSwitch{std::string(text)};
    std::string_view rest = name.substr(1);
    // The colon is optional: "/O:N" and "/ON" both leave "N" in rest.
    if (!rest.empty() && rest.front() == ':') rest.remove_prefix(1);
    switch (name.front()) {
        case 'W':
            options.wide = !off;
            return;
        case 'P':
            options.pause = !off;
            return;
        case 'B':
            options.bare = !off;
            return;
        case 'S':
            options.subfolders = !off;
            return;
        case 'L':
            options.lower = !off;
            return;
        case 'A':
            if (off) {
                options.allAttributes = false;
                options.directories = options.hidden = options.readOnly = std::nullopt;
            } else {
                setAttributes(options, rest);
            }
            return;
        case 'O':
            options.sorted = !off;
            // A plain /O means directories first, then by name. After "/-O" the order is still
            // stored, but chosenEntries ignores it because sorted is false.
            options.order = rest.empty() ? std::string("GN") : std::string(rest);
            return;
        default:
            throw InvalidSwitch{std::string(text)};
    }
}

// Switches ("/W", "/W/P", "/O-D") set the options; the other words are the names to list.
std::vector<std::string> parseWords(std::string_view arguments, DirOptions& options) {
    // Names are collected across the whole line, so a switch takes effect for names before it as
    // well as after it.
    std::vector<std::string> names;
    for (const TailWord& word : scanTail(arguments)) {
        if (word.isSwitch())
            setSwitch(options, word.body());
        else
            names.push_back(word.text);
    }
    return names;
}

// An entry as DOS shows it: the 8.3 name in two parts; a host name that does not fit 8.3
// shows cut, followed by its whole host name.
struct ShownEntry {
    FolderEntry entry;
    std::string base;
    std::string extension;
    std::string longName;
};

// Takes the entry over first and then reads the host name from its new place, since the parameter
// has been moved from.
ShownEntry shownEntry(FolderEntry entry) {
    ShownEntry shown{std::move(entry), {}, {}, {}};
    const std::string& host = shown.entry.hostName;
    // These two stay whole in the base. Split at the first dot, ".." would have an empty base and
    // "." as its extension.
    if (host == "." || host == "..") {
        shown.base = host;
        return shown;
    }
    std::string name = newEntryName(host);
    if (!fitsEightThree(host)) shown.longName = host;
    std::size_t dot = name.find('.');
    shown.base = name.substr(0, dot);
    if (dot != std::string::npos) shown.extension = name.substr(dot + 1);
    return shown;
}

// Joins the parts again, with no dot when there is no extension.
std::string dosName(const ShownEntry& shown) {
    return shown.extension.empty() ? shown.base : shown.base + "." + shown.extension;
}

// Changes only A to Z; other bytes, such as accented letters in a host name, pass through as they
// are.
std::string lowerCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// An entry must pass every filter that is set. Hidden entries are dropped unless some /A was
// given, so "/AD" lists hidden directories too.
bool wantedByAttributes(const DirOptions& options, const FolderEntry& entry) {
    if (!options.allAttributes && entry.hidden) return false;
    if (options.directories && *options.directories != entry.directory) return false;
    if (options.hidden && *options.hidden != entry.hidden) return false;
    if (options.readOnly && *options.readOnly != entry.readOnly) return false;
    return true;
}

// Packs the time into one number whose order is the order in time: 2026-12-31 20:05:00 becomes
// 20261231200500. The LL carries the sum in long long, since fourteen digits do not fit 32 bits.
long long dateKey(const DosDateTime& t) {
    return ((((t.year * 100LL + t.month) * 100 + t.day) * 100 + t.hour) * 100 + t.minute) * 100 +
           t.second;
}

// -1, 0 or 1 for one /O letter.
int compareBy(char key, const ShownEntry& a, const ShownEntry& b) {
    auto order = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (upperLetter(key)) {
        case 'N':
            return order(std::pair(a.base, a.extension), std::pair(b.base, b.extension));
        case 'E':
            return order(a.extension, b.extension);
        case 'S':
            return order(a.entry.size, b.entry.size);
        case 'D':
            return order(dateKey(a.entry.modified), dateKey(b.entry.modified));
        case 'G':
            // The flags are negated because false sorts before true, which puts directories first.
            return order(!a.entry.directory, !b.entry.directory);
        default:
            return 0;
    }
}

// Tries the keys from left to right until one tells the entries apart. With "-SN" the larger file
// comes first, and files of equal size go by name. Entries equal under all the keys keep the order
// they came in, and a letter compareBy does not know counts as a tie.
void sortEntries(std::vector<ShownEntry>& entries, const std::string& order) {
    std::stable_sort(entries.begin(), entries.end(), [&](const ShownEntry& a, const ShownEntry& b) {
        bool reverse = false;
        for (char key : order) {
            if (key == '-') {
                reverse = true;
                continue;
            }
            int result = compareBy(key, a, b);
            // The comparison stays strict in both directions; std::stable_sort needs false for
            // equal entries, so a reversed key must not be written as "not less".
            if (result != 0) return reverse ? result > 0 : result < 0;
            // A "-" holds for one key, so it is dropped once that key has ended in a tie.
            reverse = false;
        }
        return false;
    });
}

// Keeps the last two digits, which is how a year such as 2026 becomes "26".
std::string twoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value % 100);
    return text;
}

// "12-31-26   8:05p", as DOS shows an entry's date and time.
std::string dateAndTime(const DosDateTime& t) {
    // Hours 0 and 12 both show as 12, with "a" and "p" telling them apart; 13 shows as 1p.
    int hour = t.hour % 12 == 0 ? 12 : t.hour % 12;
    char text[32];
    std::snprintf(text, sizeof text, "%s-%s-%s  %2d:%s%c", twoDigits(t.month).c_str(),
                  twoDigits(t.day).c_str(), twoDigits(t.year).c_str(), hour,
                  twoDigits(t.minute).c_str(), t.hour < 12 ? 'a' : 'p');
    return text;
}

// Fills up to the width but never cuts, so a longer text pushes the columns after it to the right.
std::string padRight(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string padLeft(const std::string& text, std::size_t width) {
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// The output of one DIR: every line through here, so that /P can pause after each screen.
class Listing {
  public:
    // Keeps references to the stream, the wait function and the options, so these must outlive the
    // listing.
    Listing(std::ostream& out, const std::function<void()>& waitForKey, const DirOptions& options)
        : out_(out), waitForKey_(waitForKey), options_(options) {}

    void line(const std::string& text) {
        out_ << (options_.lower ? lowerCase(text) : text) << "\r\n";
        // Counts calls, not screen rows, so a text should hold one line. Without /P the count does
        // not move.
        if (options_.pause && ++lines_ == LinesPerScreen) {
            lines_ = 0;
            waitForKey_();
            // Goes straight to the stream, so /L does not change it and the pause cannot trigger
            // itself. It counts as one line of the new screen, so the first pause comes after 23
            // lines and later ones after 22 more.
            out_ << "\r\n\r\n(continuing " << folder_ << ")\r\n";
            ++lines_;
        }
    }
    void setFolder(std::string folder) { folder_ = std::move(folder); }

  private:
    std::ostream& out_;
    const std::function<void()>& waitForKey_;
    const DirOptions& options_;
    std::string folder_;
    int lines_ = 0;
};

// The file count includes directories, "." and ".." when they are listed; listOne takes a count of
// zero as nothing found.
struct Totals {
    std::uint64_t files = 0;
    std::uint64_t bytes = 0;
};

std::string totalsLine(const Totals& totals) {
    return padLeft(std::to_string(totals.files), 9) + " file(s)" +
           padLeft(withThousands(totals.bytes), 15) + " bytes";
}

std::string freeLine(std::uint64_t bytes) {
    // The 17 spaces match the 9-wide count and the 8 characters of " file(s)" in totalsLine, so
    // the two byte figures line up.
    return std::string(17, ' ') + padLeft(withThousands(bytes), 15) + " bytes free";
}

// Base, extension and size fill 8 + 1 + 3 + 14 = 26 columns, and the date follows after a space.
// "<DIR>" is padded to the same 14 as a size, which keeps the dates in one column.
std::string entryLine(const ShownEntry& shown) {
    std::string size = shown.entry.directory ? padRight(" <DIR>", 14)
                                             : padLeft(withThousands(shown.entry.size), 14);
    std::string text = padRight(shown.base, 8) + " " + padRight(shown.extension, 3) + size + " " +
                       dateAndTime(shown.entry.modified);
    if (!shown.longName.empty()) text += " " + shown.longName;
    return text;
}

std::string wideName(const ShownEntry& shown) {
    return shown.entry.directory ? "[" + dosName(shown) + "]" : dosName(shown);
}

// One folder to list: where it is on the host and how DOS names it.
struct ListedFolder {
    std::string host;
    DosLocation location;
};

std::string subfolderText(const DosLocation& folder, const std::string& name) {
    std::string directory = folder.directory;
    // The root is already "\" and must not get a second one: "\" and "A" give "\A", while "\A" and
    // "B" give "\A\B". The directory must not be empty, because back() is read.
    if (directory.back() != '\\') directory += '\\';
    return directory + name;
}

std::string bareName(const ListedFolder& folder, const ShownEntry& shown, bool withPath) {
    if (!withPath) return dosName(shown);
    std::string path = dosPathText(folder.location);
    if (path.back() != '\\') path += '\\';
    return path + dosName(shown);
}

// The entries of a folder that the pattern and the options choose, in the order asked for;
// "." and ".." as DOS showed them in every folder but the root, except in a bare list.
std::vector<ShownEntry> chosenEntries(const ListedFolder& folder, std::string_view pattern,
                                      const DirOptions& options) {
    std::vector<ShownEntry> chosen;
    if (folder.location.directory != "\\" && !options.bare) {
        for (const char* special : {".", ".."}) {
            std::optional<FolderEntry> entry = folderEntry(folder.host + "/" + special);
            if (!entry || !matchesDosPattern(pattern, special)) continue;
            // shownEntry knows these two by their exact names, and clearing hidden keeps the
            // default filter from dropping them.
            entry->hostName = special;
            entry->hidden = false;
            if (wantedByAttributes(options, *entry)) chosen.push_back(shownEntry(*entry));
        }
    }
    for (FolderEntry& entry : listFolder(folder.host)) {
        // entry is moved from here, so the tests below read shown.entry instead.
        ShownEntry shown = shownEntry(std::move(entry));
        if (wantedByAttributes(options, shown.entry) &&
            matchesDosEntry(pattern, shown.entry.hostName))
            chosen.push_back(std::move(shown));
    }
    // The host keeps no directory order: unsorted means in order of the DOS names.
    sortEntries(chosen, options.sorted ? options.order : std::string("N"));
    return chosen;
}

void printEntries(Listing& listing, const ListedFolder& folder,
                  const std::vector<ShownEntry>& entries, const DirOptions& options) {
    // Bare is tested first, so /B wins when /W is given too.
    if (options.bare) {
        for (const ShownEntry& shown : entries)
            listing.line(bareName(folder, shown, options.subfolders));
        return;
    }
    if (!options.wide) {
        for (const ShownEntry& shown : entries) listing.line(entryLine(shown));
        return;
    }
    constexpr std::size_t Columns = 5;
    constexpr std::size_t Width = 16;
    std::string row;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Rows hold five names, the last one shorter if need be: 12 entries give rows of 5, 5 and
        // 2. The last cell gets no padding, so a row of bracketed 8.3 names takes 4 × 16 + 14 = 78
        // columns and not 80.
        bool lastInRow = (i + 1) % Columns == 0 || i + 1 == entries.size();
        row += lastInRow ? wideName(entries[i]) : padRight(wideName(entries[i]), Width);
        if (lastInRow) {
            listing.line(row);
            row.clear();
        }
    }
}

Totals totalsOf(const std::vector<ShownEntry>& entries) {
    Totals totals;
    for (const ShownEntry& shown : entries) {
        ++totals.files;
        totals.bytes += shown.entry.size;
    }
    return totals;
}

// The pattern plays no part here, so /S also finds matches below folders whose own names do not
// match. Hidden folders are not entered, even with /A.
std::vector<ListedFolder> subfoldersOf(const ListedFolder& folder) {
    std::vector<ListedFolder> found;
    for (const FolderEntry& entry : listFolder(folder.host))
        if (entry.directory && !entry.hidden)
            found.push_back({folder.host + "/" + entry.hostName,
                             {folder.location.drive,
                              subfolderText(folder.location, newEntryName(entry.hostName))}});
    return found;
}

// Lists one folder (and with /S those below it); returns what it listed.
Totals listFolderTree(Listing& listing, const ListedFolder& folder, std::string_view pattern,
                      const DirOptions& options) {
    std::vector<ShownEntry> entries = chosenEntries(folder, pattern, options);
    Totals totals = totalsOf(entries);
    // With /S, folders without a match are passed over in silence; without it the heading still
    // appears above the "not found" message.
    if (!entries.empty() || !options.subfolders) {
        listing.setFolder(dosPathText(folder.location));
        if (!options.bare) {
            listing.line(" Directory of " + dosPathText(folder.location));
            listing.line("");
        }
        printEntries(listing, folder, entries, options);
        if (options.subfolders && !options.bare) {
            // Printed before the subfolders are added, so this is the folder's own sum, while the
            // returned totals cover the whole tree below it.
            listing.line(totalsLine(totals));
            listing.line("");
        }
    }
    if (!options.subfolders) return totals;
    for (const ListedFolder& below : subfoldersOf(folder)) {
        Totals inner = listFolderTree(listing, below, pattern, options);
        totals.files += inner.files;
        totals.bytes += inner.bytes;
    }
    return totals;
}

// A name without an extension lists every extension ("DIR README" is "README.*"), and one
// that starts with the dot every name (".TXT" is "*.TXT").
std::string patternOf(const std::string& name) {
    if (name.empty()) return "*.*";
    if (name.front() == '.' && name != "." && name != "..") return "*" + name;
    if (name.find('.') == std::string::npos) return name + ".*";
    return name;
}

// The folder and the pattern a DIR name stands for: a folder lists all of itself.
std::pair<std::string, std::string> folderAndPattern(const DosState& state,
                                                     const std::string& name) {
    // Tested before the name is split; otherwise an existing folder DOS would be looked up as
    // "DOS.*" in its parent. A bare drive such as "C:" goes on to the split.
    if (!name.empty() && name.back() != ':' && !hasWildcard(name) &&
        isHostFolder(state.hostPath(name)))
        return {name, "*.*"};
    DosPathSplit parts = splitDosPath(name);
    if (parts.name == "." || parts.name == "..") return {name, "*.*"};
    return {parts.folder, patternOf(parts.name)};
}

int listOne(const DosState& state, const std::string& name, const DirOptions& options,
            Listing& listing) {
    auto [folderName, pattern] = folderAndPattern(state, name);
    ListedFolder folder{state.hostPath(folderName), state.resolve(folderName)};
    if (!options.bare) {
        listing.line("");
        for (const std::string& line : volumeLines(state, folder.location.drive))
            listing.line(line);
        if (options.subfolders) listing.line("");
    }
    const bool exists = isHostFolder(folder.host);
    // listFolderTree prints this heading for a folder that exists, so a missing one gets it here.
    if (!exists && !options.bare && !options.subfolders) {
        listing.line(" Directory of " + dosPathText(folder.location));
        listing.line("");
    }
    Totals totals = exists ? listFolderTree(listing, folder, pattern, options) : Totals{};
    if (totals.files == 0) {
        listing.line(dos_text::FileNotFound);
        return 1;
    }
    if (options.bare) return 0;
    if (options.subfolders) listing.line("     Total files listed:");
    listing.line(totalsLine(totals));
    // Reached only when something was listed, so the folder exists by now.
    listing.line(freeLine(freeBytes(folder.host)));
    return 0;
}

}  // namespace

std::string withThousands(std::uint64_t number) {
    std::string digits = std::to_string(number);
    // Works from the right, so the positions still to come do not shift: 1234567 gets a comma at 4
    // and then at 1. The index is signed so that it can drop below zero for short numbers, and
    // stopping at 0 keeps "123" from getting a leading comma.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
    return digits;
}

std::array<std::string, 2> volumeLines(const DosState& state, char drive) {
    std::optional<std::string> root = state.drives().hostRoot(drive);
    std::uint32_t serial = volumeSerial(root.value_or(""));
    char number[16];
    // Prints the high and low 16 bits as four hex digits each: 0x1A2B3C4D becomes "1A2B-3C4D".
    std::snprintf(number, sizeof number, "%04X-%04X", serial >> 16, serial & 0xFFFF);
    return {std::string(" Volume in drive ") + upperLetter(drive) + " has no label",
            std::string(" Volume Serial Number is ") + number};
}

int listDirectory(const DosState& state, const DosEnvironment& environment,
                  std::string_view arguments, std::ostream& out,
                  const std::function<void()>& waitForKey) {
    DirOptions options;
    std::vector<std::string> names;
    try {
        // Names found in DIRCMD are discarded; only its switches count. A bad switch there stops
        // the command just as one on the line does.
        parseWords(environment.value("DIRCMD"), options);
        names = parseWords(arguments, options);
    } catch (const InvalidSwitch& invalid) {
        out << invalidSwitch("/" + invalid.text) << "\r\n";
        return 1;
    }
    // An empty name stands for everything in the current folder.
    if (names.empty()) names.emplace_back();
    Listing listing(out, waitForKey, options);
    int status = 0;
    // A name that finds nothing sets the status to 1 but does not keep the later names from being
    // listed.
    for (const std::string& name : names) status |= listOne(state, name, options, listing);
    return status;
}

}  // namespace brindle::dos
