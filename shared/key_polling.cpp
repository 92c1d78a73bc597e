#include "shared/key_polling.hpp"

#include <optional>

#include "platform/keys.hpp"
#include "shared/clock_line.hpp"
#include "shared/text.hpp"

namespace brindle {

// An idle menu wakes each second for its clock. The functions of that wake-up, from here to
// the one write of the changed cells, are marked [[gnu::hot]]: the linker puts them side by
// side, so that a wake-up touches a few pages of code rather than dozens (each a cache and
// TLB miss after a second asleep).
[[gnu::hot]] std::string nextPressedKey(Console& console,
                                        const std::function<void()>& afterEachLook,
                                        bool clockShown) {
    for (;;) {
        const std::optional<int> sleep =
            clockShown ? std::optional<int>(console.hundredthsUntilTimeTextChanges())
                       : std::nullopt;
        std::string key = console.waitForKey(sleep);
        if (afterEachLook) afterEachLook();
        if (key.empty() || key == key::Enter) continue;
        return key.size() == 1 ? upperCase(key) : key;
    }
}

[[gnu::hot]] std::string nextMenuKey(Console& console, const ConfigurationValues& values) {
    return nextPressedKey(
        console,
        [&] {
            console.setColour(values.Foreground1, values.Background);
            if (values.clockShown()) DrawClockLine(console);
        },
        values.clockShown());
}

}  // namespace brindle
