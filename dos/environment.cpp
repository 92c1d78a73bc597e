/*
 * Keeps variables as a plain list of pairs, searched from the front with names compared without
 * regard to case. All changes pass through set and remove, which keep two rules: no name occurs
 * twice in any mix of case, and no variable has an empty value. A lookup that yields "" therefore
 * means that the variable is not set.
 */
#include "dos/environment.hpp"

#include <algorithm>

namespace brindle::dos {

namespace {

char upperLetter(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool sameName(std::string_view a, std::string_view b) {
    // The sizes must be compared first, since std::equal takes its length from a alone and would
    // read past a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return upperLetter(x) == upperLetter(y);
           });
}

}  // namespace

DosEnvironment DosEnvironment::fromEntries(const std::vector<std::string>& entries) {
    DosEnvironment environment;
    for (const std::string& entry : entries) {
        std::size_t equals = entry.find('=');
        // The first "=" parts name and value, so "A=B=C" sets A to "B=C"; an entry that begins
        // with "=" has no name and is skipped.
        if (equals == std::string::npos || equals == 0) continue;
        environment.set(entry.substr(0, equals), entry.substr(equals + 1));
    }
    return environment;
}

std::vector<std::pair<std::string, std::string>>::iterator DosEnvironment::position(
    std::string_view name) {
    return std::find_if(variables_.begin(), variables_.end(),
                        [&](const auto& variable) { return sameName(variable.first, name); });
}

std::optional<std::string> DosEnvironment::find(std::string_view name) const {
    for (const auto& [key, value] : variables_)
        if (sameName(key, name)) return value;
    return std::nullopt;
}

std::string DosEnvironment::value(std::string_view name) const {
    return find(name).value_or(std::string());
}

void DosEnvironment::set(std::string_view name, std::string value) {
    if (value.empty()) {
        remove(name);
        return;
    }
    // A variable that exists keeps its place and its first spelling: after "Path=x", setting PATH
    // to y leaves one variable, Path, with the value y.
    auto found = position(name);
    if (found != variables_.end())
        found->second = std::move(value);
    else
        variables_.emplace_back(std::string(name), std::move(value));
}

void DosEnvironment::remove(std::string_view name) {
    auto found = position(name);
    // Erasing closes the gap, so the others keep their order; a name that is not there changes
    // nothing.
    if (found != variables_.end()) variables_.erase(found);
}

}  // namespace brindle::dos
