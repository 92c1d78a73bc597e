#pragma once
// The DOS version this interpreter answers to: VER prints it, PROMPT's $V shows it.
namespace brindle::dos {

inline constexpr const char* VersionText = "MS-DOS Version 6.22";

}  // namespace brindle::dos
