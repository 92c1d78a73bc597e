/*
 * Writes the data files a test wants, runs the menu program on a scripted device and reads back
 * what it left. Values are encoded into fixed records and stored as raw bytes, which has to happen
 * before runMenu, since the program takes its data from those files. A run ends by returning or by
 * an exception, and runMenu turns either into an Ending. The device outlives the run, so its
 * screen can be read afterwards; cells hold CP437 characters and are compared as UTF-8.
 */
#include "tests/menu/menu_fixture.hpp"

#include <algorithm>

#include "platform/dos_files.hpp"

namespace brindle::testing {

namespace {

constexpr ToneRecord ShortAlarmTones[] = {{600, 1}, {700, 1}, {600, 1}, {500, 1}};

}  // namespace

// Sets no password, so a test that wants a gate fills in that field of its own copy before writing
// it.
ConfigurationValues testConfiguration() {
    ConfigurationValues values;
    values.ProductName = "Brindlemoore";
    values.FormatVersion = "1.00";
    values.Background = TestBackground;
    values.Foreground1 = TestForeground1;
    values.Foreground2 = TestForeground2;
    values.Foreground3 = 7;
    values.ExitCommand = "cd\\";
    // "Y" would draw the date and time into row 1, which some tests compare as an unbroken frame
    // line.
    values.ShowDateTime = "N";
    values.MenuTitle = "Brindlemoore Menu";
    values.MenuGreeting = "Good morning";
    values.HomeDirectory = "\\BRINDLE";
    values.HomeDrive = "C";
    return values;
}

void writeConfiguration(const ConfigurationValues& values) {
    const ConfigurationRecord record = EncodeConfiguration(values, "12-23-1992");
    putFile(ConfigurationFileName, std::string(record.begin(), record.end()));
}

void writeSelections(const std::string& name, const std::vector<SelectionRecord>& records,
                     int length) {
    std::string bytes;
    for (const SelectionRecord& record : records)
        bytes.append(record.bytes.begin(), record.bytes.end());
    // n is the 1-based number of the next record: after 3 records with a length of 26 it runs from
    // 4 to 26 and adds blanks for D to Z.
    for (int n = static_cast<int>(records.size()) + 1; n <= length; ++n) {
        const SelectionRecord blank = blankSelection(static_cast<char>('A' + n - 1));
        bytes.append(blank.bytes.begin(), blank.bytes.end());
    }
    putFile(name, bytes);
}

void writeMainMenu(const std::vector<SelectionRecord>& records) {
    writeSelections(MainMenuFileName, records, MainMenuSelections);
}

std::vector<SelectionRecord> programSelections(int count) {
    std::vector<SelectionRecord> records;
    for (int n = 0; n < count; ++n) {
        const char letter = static_cast<char>('A' + n);
        records.push_back(makeSelection(letter, std::string("Choice ") + letter, "C", "\\APPS",
                                        std::string("RUN") + letter));
    }
    return records;
}

Ending runMenu(ScriptedDevice& device, const std::vector<std::string>& arguments) {
    Console console(device, arguments);
    try {
        RunMenuProgram(console);
    } catch (const ScriptStop& stop) {
        // A stop for a reason other than LockedOut counts as the keys having run out.
        return stop.reason == ScriptStop::Reason::LockedOut ? Ending::LockedOut
                                                            : Ending::KeysRanOut;
    } catch (const IdleLogout&) {
        return Ending::IdleLoggedOut;
    }
    return Ending::Returned;
}

std::string textAt(const ScriptedDevice& device, int row, int column, int length) {
    std::string bytes;
    // Stops at the right edge, so a text that would run past it comes back short and compares
    // unequal.
    for (int c = column; c < column + length && c <= ScreenColumns; ++c) {
        bytes += static_cast<char>(device.screen().at(row, c).character);
    }
    return cp437Text(bytes);
}

bool showsAt(const ScriptedDevice& device, int row, int column, std::string_view utf8) {
    // The length is taken in CP437, one byte per cell: "╚═" is six bytes of UTF-8 but two cells.
    const std::string bytes = cp437(utf8);
    return textAt(device, row, column, static_cast<int>(bytes.size())) == std::string(utf8);
}

std::uint8_t attributeAt(const ScriptedDevice& device, int row, int column) {
    return device.screen().at(row, column).attribute;
}

std::string repeated(std::string_view utf8, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += utf8;
    return text;
}

// Compares characters and ignores colours.
bool rowIsBlank(const ScriptedDevice& device, int row) {
    return textAt(device, row, 1, ScreenColumns) == std::string(ScreenColumns, ' ');
}

std::vector<ToneRecord> shortAlarm(int times) {
    std::vector<ToneRecord> tones;
    for (int i = 0; i < times; ++i) {
        tones.insert(tones.end(), std::begin(ShortAlarmTones), std::end(ShortAlarmTones));
    }
    return tones;
}

std::vector<ToneRecord> longAlarm() {
    return {{600, 2}, {700, 2}, {600, 2}, {500, 2}};
}

// Looks at row 23 and two frame corners, so it also holds while a box covers the middle.
bool showsMainMenu(const ScriptedDevice& device) {
    return showsAt(device, 23, 17, "CTRL-S Set Up") && showsAt(device, 23, 47, "CTRL-X Exit") &&
           showsAt(device, 1, 1, "╔") && showsAt(device, 24, 80, "╝");
}

std::string fileOrNothing(const std::string& name) {
    const std::string entry = findEntry(name);
    // An existing but empty file gives an empty string, which stays distinct from a missing one.
    if (entry.empty()) return "(missing)";
    return fileBytes(entry);
}

}  // namespace brindle::testing
