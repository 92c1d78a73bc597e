#pragma once
// The DOS rules for names, each written once: the upper-casing of names, the 8.3 form, and
// the lookup of a DOS name among the entries of a host folder. Every program, the launcher
// and the command interpreter find files through these, so one DOS name always means the same
// host file.
#include <optional>
#include <string>
#include <string_view>

namespace brindle {

// a-z to A-Z; every other byte (accented code page 437 letters included) stays as it is.
char upperLetter(char c);
std::string upperCase(std::string_view text);
// Equal when upper-cased.
bool sameDosName(std::string_view a, std::string_view b);

// A name DOS itself could hold: 1 to 8 characters, optionally a dot and 1 to 3 more, none of
// them a blank, a dot or a character DOS refuses in names.
bool fitsEightThree(std::string_view name);
// The name as DOS cut it: the part before the first dot to 8 characters, the part after it
// (up to any further dot) to 3, upper-cased ("utilities" gives "UTILITIE",
// "readme.html" gives "README.HTM").
std::string cutToEightThree(std::string_view name);
// The name a new entry gets: cut to 8.3 and upper-cased, as DOS made it.
std::string newEntryName(std::string_view name);

// The entry of a host folder that a DOS name names:
// 1. the entry of exactly that name;
// 2. else the entry equal to it without regard to case; of several, the first in byte order
//    (so "MENU.CFG" before "Menu.cfg" before "menu.cfg"), the same one every time;
// 3. else, for a name that does not fit 8.3, the entry whose name cut to 8.3 is the name cut
//    to 8.3 ("utilities" finds "UTILITIE"); of several, one that fits 8.3 itself, then the
//    first in byte order.
// "." and ".." are themselves. nullopt when nothing matches (or the name holds a "/");
// DosError "Path not found" when the folder is missing, another DosError when it cannot be
// read.
std::optional<std::string> findDosEntry(const std::string& hostFolder, std::string_view name);
// The same lookup, where a folder that is missing or cannot be read simply holds nothing.
std::optional<std::string> tryFindDosEntry(const std::string& hostFolder, std::string_view name);

}  // namespace brindle
