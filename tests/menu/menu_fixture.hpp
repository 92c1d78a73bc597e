#pragma once
// Runs of the menu program in a fresh folder: data files written from values, keys from a
// script, and what the user is left with read back from the screen and the files.
#include <filesystem>
#include <string>
#include <vector>

#include "menu/menu_program.hpp"
#include "platform/cp437.hpp"
#include "platform/keys.hpp"
#include "shared/configuration.hpp"
#include "shared/selection.hpp"
#include "tests/support/scripted_device.hpp"
#include "tests/support/selection_record.hpp"
#include "tests/support/test_support.hpp"

namespace brindle::testing {

inline constexpr int TestBackground = 1;
inline constexpr int TestForeground1 = 14;
inline constexpr int TestForeground2 = 11;

ConfigurationValues testConfiguration();
void writeConfiguration(const ConfigurationValues& values);

// The records in order, then blank records up to `length` (none when length is smaller).
void writeSelections(const std::string& name, const std::vector<SelectionRecord>& records,
                     int length);
void writeMainMenu(const std::vector<SelectionRecord>& records);
// Selections A, B, ... described "Choice A", "Choice B", ..., each running a program.
std::vector<SelectionRecord> programSelections(int count);

enum class Ending { Returned, KeysRanOut, LockedOut, IdleLoggedOut };

Ending runMenu(ScriptedDevice& device, const std::vector<std::string>& arguments = {});

// The screen text of `length` cells from row, column, as UTF-8.
std::string textAt(const ScriptedDevice& device, int row, int column, int length);
// The same for a whole text: true when the cells from row, column show it.
bool showsAt(const ScriptedDevice& device, int row, int column, std::string_view utf8);
std::uint8_t attributeAt(const ScriptedDevice& device, int row, int column);
// A UTF-8 text repeated.
std::string repeated(std::string_view utf8, int count);
bool rowIsBlank(const ScriptedDevice& device, int row);

std::vector<ToneRecord> shortAlarm(int times = 1);
std::vector<ToneRecord> longAlarm();

bool showsMainMenu(const ScriptedDevice& device);
// The bytes of the file of that name (found without regard to case), or "(missing)".
std::string fileOrNothing(const std::string& name);

class MenuTest : public InTemporaryDirectory {
  protected:
    ScriptedDevice device_;
};

}  // namespace brindle::testing
