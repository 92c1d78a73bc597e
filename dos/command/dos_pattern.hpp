#pragma once
// DOS wildcard patterns against file names, as DIR, COPY, DEL, FOR and the tools match them.
#include <string>
#include <string_view>

namespace brindle::dos {

// A DOS wildcard pattern ("*.MNU", "SUBMENU.*", "A?.BAT") against a file name, without regard
// to case: name and extension are matched apart, "*" takes the rest of its part and "?" one
// character or none at the end of its part.
bool matchesDosPattern(std::string_view pattern, std::string_view name);
// The name holds "*" or "?".
bool hasWildcard(std::string_view name);
// The pattern against a host entry: its DOS name (cut to 8.3 when it does not fit), or its
// whole host name.
bool matchesDosEntry(std::string_view pattern, const std::string& hostName);

}  // namespace brindle::dos
