#pragma once
// Selection record files: MENU.MNU (26 records), SUBMENU.A-Z and submenu.vsp (12 records).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos_files.hpp"

namespace brindle {

inline constexpr std::size_t SelectionRecordSize = 107;
inline constexpr const char* MainMenuFileName = "MENU.MNU";
inline constexpr const char* SubmenuTemplateName = "submenu.vsp";
inline constexpr int MainMenuSelections = 26;
inline constexpr int SubmenuEntries = 12;

enum class SelectionField { Letter, Description, Drive, Directory, FileName, Password };

struct SelectionRecord {
    std::array<std::uint8_t, SelectionRecordSize> bytes{};

    // The field's bytes exactly as stored.
    std::string raw(SelectionField field) const;
    bool isBlank(SelectionField field) const;  // only spaces
};

std::size_t fieldWidth(SelectionField field);
// The field's characters without leading and trailing spaces.
std::string fieldText(const SelectionRecord& record, SelectionField field);
// Stores text cut to the width or padded with spaces.
void setFieldText(SelectionRecord& record, SelectionField field, std::string_view text);
// A record with its letter and every other field blank, as the installer writes them.
SelectionRecord blankSelection(char letter);

// "SUBMENU." followed by the letter.
std::string submenuFileName(char letter);

long selectionCount(const RecordFile& file);
// Record n (1-based); bytes past the end of the file read as NUL.
SelectionRecord readSelection(RecordFile& file, long n);
// Writes in place; a write past the end lengthens the file.
void writeSelection(RecordFile& file, long n, const SelectionRecord& record);

}  // namespace brindle
