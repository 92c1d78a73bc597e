#pragma once
// What a save of the settings writes in the installation folder (the current directory): the
// old MENU.CFG kept as Menu.Bak, m.bat from the values as held and its copy c:\m.bat, and the
// new record in MENU.CFG. The editor saves so, and so does a menu brought in as text.
#include <vector>

#include "platform/dos_files.hpp"
#include "shared/configuration.hpp"
#include "shared/console.hpp"

namespace brindle {

inline constexpr const char* BackupFileName = "Menu.Bak";

// alongside: further whole files that go into place together with MENU.CFG and m.bat, all of
// them or none (the selection files of a whole menu).
void saveConfigurationFiles(Console& console, const ConfigurationValues& values,
                            std::vector<WholeFile> alongside = {});

}  // namespace brindle
