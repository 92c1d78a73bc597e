/*
 * Translates between the 238-byte configuration record and ConfigurationValues, and reads the
 * record from its file. One table of offsets and widths serves both directions, so a change there
 * alters the format for reader and writer alike. Decoding comes in two forms: decodeConfiguration
 * checks the version and normalises the texts for use, while storedConfiguration accepts any
 * version and keeps case and leading blanks. EncodeConfiguration goes the other way, fitting each
 * text to its field.
 */
#include "shared/configuration.hpp"

#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/dos_files.hpp"
#include "shared/text.hpp"

namespace brindle {

namespace {

struct TextField {
    std::size_t offset;
    std::size_t width;
};

// Byte layout of the record; the widths add up to 238 with no gaps.
constexpr TextField ProductNameField{0, field_width::ProductName};
// Each offset is the one before plus that field's width, here 0 + 15; a changed width moves every
// field after it.
constexpr TextField FormatVersionField{15, field_width::FormatVersion};
// Neither decoder reads these bytes; EncodeConfiguration fills them with an empty text.
constexpr TextField ReservedField{20, 33};
constexpr TextField LastSavedField{53, field_width::LastSaved};
constexpr TextField ExitPasswordField{63, field_width::Password};
constexpr TextField ConfigPasswordField{78, field_width::Password};
constexpr TextField StartupPasswordField{93, field_width::Password};
// Each colour takes two bytes, hence the steps of 2 up to the exit command at 116.
constexpr std::size_t BackgroundOffset = 108;
constexpr std::size_t Foreground1Offset = 110;
constexpr std::size_t Foreground2Offset = 112;
constexpr std::size_t Foreground3Offset = 114;
constexpr TextField ExitCommandField{116, field_width::ExitCommand};
constexpr TextField ShowDateTimeField{141, field_width::ShowDateTime};
constexpr TextField MenuTitleField{142, field_width::MenuTitle};
constexpr TextField MenuGreetingField{182, field_width::MenuGreeting};
constexpr TextField HomeDirectoryField{212, field_width::HomeDirectory};
constexpr TextField HomeDriveField{237, field_width::HomeDrive};

// The view points into the record and is valid only as long as the record is.
std::string_view rawText(const ConfigurationRecord& record, TextField field) {
    return {reinterpret_cast<const char*>(record.data()) + field.offset, field.width};
}

// Trimmed, case kept: the display texts.
std::string displayText(const ConfigurationRecord& record, TextField field) {
    return trimSpaces(rawText(record, field));
}

// As stored, less the padding at its end.
std::string storedText(const ConfigurationRecord& record, TextField field) {
    std::string_view text = rawText(record, field);
    // For "AB   " the last non-blank is at 1, so 5 - 2 = 3 characters go. In a blank field the
    // search gives npos, npos + 1 wraps to 0, and the whole text is removed.
    text.remove_suffix(text.size() - (text.find_last_not_of(' ') + 1));
    return std::string(text);
}

// Trimmed and upper-cased: every other text.
std::string plainText(const ConfigurationRecord& record, TextField field) {
    return upperCase(trimSpaces(rawText(record, field)));
}

double colourAt(const ConfigurationRecord& record, std::size_t offset) {
    // Low byte first, whatever the host's byte order: FE FF becomes 0xFFFE, which the signed cast
    // below turns into -2.
    auto value = static_cast<std::uint16_t>(record[offset] | (record[offset + 1] << 8));
    return static_cast<std::int16_t>(value);
}

void putText(ConfigurationRecord& record, TextField field, std::string_view text) {
    // The copy below takes exactly field.width bytes, so the fitted text must not be shorter.
    std::string fitted = fitField(text, field.width);
    std::memcpy(record.data() + field.offset, fitted.data(), field.width);
}

// Nearest integer, halves to even, kept inside the 16 bits of the field.
std::int16_t colourValue(double number) {
    // NaN fails both comparisons below and has no integer to round to, so it is settled first.
    if (std::isnan(number)) return 0;
    if (number <= -32768.0) return -32768;
    if (number >= 32767.0) return 32767;
    // 2.5 gives 2 and 3.5 gives 4; the limits above keep the rounded number within the type.
    return static_cast<std::int16_t>(roundHalfEven(number));
}

void putColour(ConfigurationRecord& record, std::size_t offset, double number) {
    // Goes through the unsigned type so that the shift yields the plain high byte: -2 is stored as
    // FE FF.
    auto value = static_cast<std::uint16_t>(colourValue(number));
    record[offset] = static_cast<std::uint8_t>(value & 0xFF);
    record[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace

ConfigurationValues decodeConfiguration(const ConfigurationRecord& record) {
    ConfigurationValues values;
    values.FormatVersion = plainText(record, FormatVersionField);
    // Comes before the other fields, so a record of another version yields no values at all.
    if (values.FormatVersion != ExpectedFormatVersion) throw FormatVersionError();

    values.ProductName = displayText(record, ProductNameField);
    values.LastSaved = plainText(record, LastSavedField);
    values.ExitPassword = plainText(record, ExitPasswordField);
    values.ConfigPassword = plainText(record, ConfigPasswordField);
    values.StartupPassword = plainText(record, StartupPasswordField);
    values.Background = colourAt(record, BackgroundOffset);
    values.Foreground1 = colourAt(record, Foreground1Offset);
    values.Foreground2 = colourAt(record, Foreground2Offset);
    values.Foreground3 = colourAt(record, Foreground3Offset);
    // A host command line: its arguments mean something else in another case.
    values.ExitCommand = displayText(record, ExitCommandField);
    values.ShowDateTime = plainText(record, ShowDateTimeField);
    values.MenuTitle = displayText(record, MenuTitleField);
    values.MenuGreeting = displayText(record, MenuGreetingField);
    values.HomeDirectory = plainText(record, HomeDirectoryField);
    values.HomeDrive = plainText(record, HomeDriveField);
    return values;
}

ConfigurationRecord readConfigurationRecord() {
    RecordFile file = RecordFile::openForReading(ConfigurationFileName);
    std::vector<std::uint8_t> bytes = file.read(1, ConfigurationRecordSize);
    file.close();
    ConfigurationRecord record{};
    std::memcpy(record.data(), bytes.data(), ConfigurationRecordSize);
    return record;
}

ConfigurationValues LoadConfiguration() {
    return decodeConfiguration(readConfigurationRecord());
}

// Only blanks at the end are lost: a password stored as " Abc" comes back as " Abc" here, but as
// "ABC" from decodeConfiguration.
ConfigurationValues storedConfiguration(const ConfigurationRecord& record) {
    ConfigurationValues values;
    values.ProductName = storedText(record, ProductNameField);
    values.FormatVersion = storedText(record, FormatVersionField);
    values.LastSaved = storedText(record, LastSavedField);
    values.ExitPassword = storedText(record, ExitPasswordField);
    values.ConfigPassword = storedText(record, ConfigPasswordField);
    values.StartupPassword = storedText(record, StartupPasswordField);
    values.Background = colourAt(record, BackgroundOffset);
    values.Foreground1 = colourAt(record, Foreground1Offset);
    values.Foreground2 = colourAt(record, Foreground2Offset);
    values.Foreground3 = colourAt(record, Foreground3Offset);
    values.ExitCommand = storedText(record, ExitCommandField);
    values.ShowDateTime = storedText(record, ShowDateTimeField);
    values.MenuTitle = storedText(record, MenuTitleField);
    values.MenuGreeting = storedText(record, MenuGreetingField);
    values.HomeDirectory = storedText(record, HomeDirectoryField);
    values.HomeDrive = storedText(record, HomeDriveField);
    return values;
}

// The date written is the lastSaved argument; values.LastSaved is ignored, so a caller that wants
// to keep an old date has to pass it.
ConfigurationRecord EncodeConfiguration(const ConfigurationValues& values,
                                        const std::string& lastSaved) {
    ConfigurationRecord record{};
    putText(record, ProductNameField, values.ProductName);
    putText(record, FormatVersionField, values.FormatVersion);
    putText(record, ReservedField, "");
    putText(record, LastSavedField, lastSaved);
    putText(record, ExitPasswordField, values.ExitPassword);
    putText(record, ConfigPasswordField, values.ConfigPassword);
    putText(record, StartupPasswordField, values.StartupPassword);
    putColour(record, BackgroundOffset, values.Background);
    putColour(record, Foreground1Offset, values.Foreground1);
    putColour(record, Foreground2Offset, values.Foreground2);
    putColour(record, Foreground3Offset, values.Foreground3);
    putText(record, ExitCommandField, values.ExitCommand);
    // The one text upper-cased on writing; passwords, for instance, are written as given and
    // upper-cased by plainText on reading.
    putText(record, ShowDateTimeField, upperCase(values.ShowDateTime));
    putText(record, MenuTitleField, values.MenuTitle);
    putText(record, MenuGreetingField, values.MenuGreeting);
    putText(record, HomeDirectoryField, values.HomeDirectory);
    putText(record, HomeDriveField, values.HomeDrive);
    return record;
}

}  // namespace brindle
