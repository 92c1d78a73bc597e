/*
 * Copies the environ entries into strings of their own; a null environ gives an empty list.
 */
#include "platform/host_environment.hpp"

#include <unistd.h>

namespace brindle {

std::vector<std::string> hostEnvironment() {
    std::vector<std::string> entries;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry)
        entries.emplace_back(*entry);
    return entries;
}

}  // namespace brindle
