#pragma once
// MENU.CFG: one 238-byte configuration record.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace brindle {

inline constexpr std::size_t ConfigurationRecordSize = 238;
inline constexpr const char* ConfigurationFileName = "MENU.CFG";
inline constexpr const char* ExpectedFormatVersion = "1.00";
using ConfigurationRecord = std::array<std::uint8_t, ConfigurationRecordSize>;

// The widths of the record's text fields, in bytes.
namespace field_width {
inline constexpr std::size_t ProductName = 15;
inline constexpr std::size_t FormatVersion = 5;
inline constexpr std::size_t LastSaved = 10;
inline constexpr std::size_t Password = 15;  // each of the three
inline constexpr std::size_t ExitCommand = 25;
inline constexpr std::size_t ShowDateTime = 1;
inline constexpr std::size_t MenuTitle = 40;
inline constexpr std::size_t MenuGreeting = 30;
inline constexpr std::size_t HomeDirectory = 25;
inline constexpr std::size_t HomeDrive = 1;
}  // namespace field_width

// The normalised in-memory form: texts as loaded (or as typed since), colours as numbers.
struct ConfigurationValues {
    std::string ProductName;
    std::string FormatVersion;
    std::string LastSaved;
    std::string ExitPassword;
    std::string ConfigPassword;
    std::string StartupPassword;
    double Background = 0;
    double Foreground1 = 0;
    double Foreground2 = 0;
    double Foreground3 = 0;
    std::string ExitCommand;  // trimmed, in the case it was stored in
    std::string ShowDateTime;
    std::string MenuTitle;
    std::string MenuGreeting;
    std::string HomeDirectory;
    std::string HomeDrive;

    bool clockShown() const { return ShowDateTime == "Y"; }
    bool operator==(const ConfigurationValues&) const = default;
};

// FormatVersion other than "1.00": its own error, for the #02 screens. Not a DosError.
class FormatVersionError : public std::runtime_error {
  public:
    FormatVersionError() : std::runtime_error("format version is not 1.00") {}
};

// The reading rules, over the bytes of a record (a short file's missing bytes as zeros).
// Throws FormatVersionError before any other field is taken.
ConfigurationValues decodeConfiguration(const ConfigurationRecord& record);
// Opens MENU.CFG by byte position, reads 238 bytes at position 1, closes it, normalises.
ConfigurationValues LoadConfiguration();
// The 238 bytes as LoadConfiguration reads them (a short file's missing bytes as zeros).
ConfigurationRecord readConfigurationRecord();
// Every field as stored, without the padding spaces at its end (leading blanks, case and
// any format version kept), so that EncodeConfiguration gives the same bytes again.
ConfigurationValues storedConfiguration(const ConfigurationRecord& record);
// The writing rules; lastSaved is the date text (mm-dd-yyyy) taken when the record is built.
ConfigurationRecord EncodeConfiguration(const ConfigurationValues& values,
                                        const std::string& lastSaved);

}  // namespace brindle
