#include "shared/key_polling.hpp"

#include <optional>

#include "platform/keys.hpp"
#include "shared/clock_line.hpp"
#include "shared/text.hpp"

namespace brindle {

std::string nextPressedKey(Console& console, const std::function<void()>& afterEachLook,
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

std::string nextMenuKey(Console& console, const ConfigurationValues& values) {
    return nextPressedKey(
        console,
        [&] {
            console.setColour(values.Foreground1, values.Background);
            if (values.clockShown()) DrawClockLine(console);
        },
        values.clockShown());
}

}  // namespace brindle
