#pragma once
// The polling key loop of the full-screen programs.
#include <functional>
#include <string>

#include "shared/configuration.hpp"
#include "shared/console.hpp"

namespace brindle {

// Waits for keys until one other than Enter comes; afterEachLook runs after every look at the
// keyboard, the last one too. The wait sleeps until a key comes, and with clockShown only
// until the clock line's text changes, so that afterEachLook can draw it anew. A
// single-character key comes back upper-cased, the two-byte keys as they are.
std::string nextPressedKey(Console& console, const std::function<void()>& afterEachLook = {},
                           bool clockShown = false);

// The same, keeping Foreground1 on Background current and the clock line running when the
// settings show it.
std::string nextMenuKey(Console& console, const ConfigurationValues& values);

}  // namespace brindle
