#pragma once
// Configuration values as a failed comparison shows them: every field by name.
#include <ostream>

#include "shared/configuration.hpp"

namespace brindle {

inline void PrintTo(const ConfigurationValues& values, std::ostream* out) {
    *out << "{ProductName \"" << values.ProductName << "\", FormatVersion \""
         << values.FormatVersion << "\", LastSaved \"" << values.LastSaved << "\", ExitPassword \""
         << values.ExitPassword << "\", ConfigPassword \"" << values.ConfigPassword
         << "\", StartupPassword \"" << values.StartupPassword << "\", Background "
         << values.Background << ", Foreground1 " << values.Foreground1 << ", Foreground2 "
         << values.Foreground2 << ", Foreground3 " << values.Foreground3 << ", ExitCommand \""
         << values.ExitCommand << "\", ShowDateTime \"" << values.ShowDateTime << "\", MenuTitle \""
         << values.MenuTitle << "\", MenuGreeting \"" << values.MenuGreeting
         << "\", HomeDirectory \"" << values.HomeDirectory << "\", HomeDrive \"" << values.HomeDrive
         << "\"}";
}

}  // namespace brindle
