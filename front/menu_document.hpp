#pragma once
// The text form of an installation's menus: the settings of MENU.CFG, the 26 selections of
// MENU.MNU and the entries of their SUBMENU files as one TOML document, and back. Texts are
// the stored bytes, code page 437 shown as its glyphs.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_files.hpp"
#include "shared/configuration.hpp"
#include "shared/selection.hpp"

namespace brindle::menu_text {

// The version of the document's layout, its `format` key.
inline constexpr int DocumentFormat = 1;

// What the data files of an installation hold, as the menu program reads them: a record or
// file that is missing or short counts as blank.
struct MenuFiles {
    ConfigurationValues settings;  // every field as stored (storedConfiguration)
    std::array<SelectionRecord, MainMenuSelections> selections;
    std::array<std::array<SelectionRecord, SubmenuEntries>, MainMenuSelections> entries;
};

// A fault of the menus: the table it lies in ("settings", "selection.B.entry.C", "" for the
// top of the document), the key, and what is wrong and what is allowed.
struct Fault {
    std::string table;
    std::string key;
    std::string text;
};

// The data files of the installation folder, the current directory.
MenuFiles readMenuFiles();

// MENU.MNU and SUBMENU.A to SUBMENU.Z, whole, as they are to be written.
std::vector<WholeFile> selectionFiles(const MenuFiles& files);

// What the menu program refuses in these files: each would end its start-up on a fatal error
// or stop a screen on a colour it cannot show.
std::vector<Fault> menuRefusals(const MenuFiles& files);

// The document of the files; blank fields, empty selections and empty entries are left out.
std::string documentText(const MenuFiles& files);

struct DocumentReading {
    MenuFiles files;
    std::vector<std::string> errors;  // "source:line: what", one for each fault
};

// Reads a document and checks it by the same rules as menuRefusals. `source` names it in the
// errors.
DocumentReading readDocument(std::string_view text, const std::string& source);

}  // namespace brindle::menu_text
