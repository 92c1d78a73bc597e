#pragma once
// The configuration editor run in-process: a drive C: in a temporary folder with C:\BRINDLE
// current and an installed data set, a scripted terminal, and a look at what it left.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shared/configuration.hpp"
#include "shared/selection.hpp"
#include "tests/support/scoped_environment.hpp"
#include "tests/support/scripted_device.hpp"
#include "tests/support/selection_record.hpp"
#include "tests/support/test_support.hpp"

namespace brindle::testing {

// The values the installer writes.
ConfigurationValues installedValues();

class EditorTest : public InTemporaryDirectory {
  protected:
    EditorTest();

    // MENU.CFG from the values, MENU.MNU with that many blank records, SUBMENU.A-Z and
    // submenu.vsp with 12 blank entries each.
    void install(const ConfigurationValues& values = installedValues(), int mainMenuRecords = 26);
    void writeConfiguration(const ConfigurationValues& values);

    // Runs the editor until it ends or the keys run out; true when it ended by itself.
    bool runEditor();

    void press(const std::string& key) { device_.pressKey(key); }
    void type(const std::string& line) { device_.typeLine(line); }

    // The code page 437 bytes of a row as last shown, or a part of it (columns 1-based).
    std::string rowBytes(int row) const;
    std::string textAt(int row, int column, std::size_t length) const;
    std::uint8_t attributeAt(int row, int column) const;
    bool screenShows(const std::string& cp437Text) const;

    // The command lines given to the interpreter, in order.
    std::vector<std::string> commandLines() const;

    std::string fileText(const std::string& name) const;  // "" when missing
    bool exists(const std::string& name) const;
    SelectionRecord storedSelection(const std::string& file, long n) const;
    std::uint16_t storedColour(std::size_t offset) const;  // from MENU.CFG
    std::vector<std::string> folderEntries() const;

    std::filesystem::path driveC_;
    std::filesystem::path home_;
    ScopedEnvironment driveVariable_;
    ScriptedDevice device_;
    // Runs before each command reaches the in-process interpreter; may throw to make the
    // command fail.
    std::function<void(const std::string& commandLine)> beforeCommand_;
};

}  // namespace brindle::testing
