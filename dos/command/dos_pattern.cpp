/*
 * Compares names with DOS wildcards by splitting both at their last dot and matching the two
 * halves apart. Letters are compared in upper case, and both halves must match.
 */
#include "dos/command/dos_pattern.hpp"

#include <string>

#include "platform/dos_names.hpp"

namespace brindle::dos {

namespace {

struct NameParts {
    std::string_view base;
    std::string_view extension;
};

NameParts splitName(std::string_view name) {
    std::size_t dot = name.rfind('.');
    // No dot means an empty extension, which is why "*." matches just the names without one.
    if (dot == std::string_view::npos) return {name, {}};
    return {name.substr(0, dot), name.substr(dot + 1)};
}

bool matchesPart(std::string_view pattern, std::string_view text) {
    std::size_t position = 0;
    for (char p : pattern) {
        // What follows a "*" in the same part is ignored: "*X.TXT" matches "AB.TXT".
        if (p == '*') return true;
        if (p == '?') {
            // Past the end of the text "?" uses up nothing, so "A?.BAT" matches "A.BAT" as well as
            // "AB.BAT".
            if (position < text.size()) ++position;
            continue;
        }
        if (position >= text.size() || upperLetter(p) != upperLetter(text[position])) return false;
        ++position;
    }
    return position == text.size();
}

}  // namespace

bool matchesDosPattern(std::string_view pattern, std::string_view name) {
    // A lone "*" means every file, as "*.*" does.
    NameParts wanted = pattern == "*" ? NameParts{"*", "*"} : splitName(pattern);
    NameParts given = splitName(name);
    return matchesPart(wanted.base, given.base) && matchesPart(wanted.extension, given.extension);
}

bool hasWildcard(std::string_view name) {
    return name.find_first_of("*?") != std::string_view::npos;
}

bool matchesDosEntry(std::string_view pattern, const std::string& hostName) {
    return matchesDosPattern(pattern, newEntryName(hostName)) ||
           (!fitsEightThree(hostName) && matchesDosPattern(pattern, hostName));
}

}  // namespace brindle::dos
