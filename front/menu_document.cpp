/*
 * Turns the menu's settings and selection records into one TOML document and back again. MenuFiles
 * is the form in the middle: readMenuFiles fills it from the data files and documentText prints
 * it, while readDocument fills it from a text and selectionFiles turns its records into file
 * contents for the caller to write. The same two key tables drive writing and reading, so both
 * directions agree on names and fields. Stored texts are code page 437 bytes and the document is
 * UTF-8, with the conversion done at the edge. Reading gathers errors instead of stopping at the
 * first, and menuRefusals applies the menu's own rules once a document has none.
 */
#include "front/menu_document.hpp"

#include <toml++/toml.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>

#include "platform/cp437.hpp"
#include "platform/utf8.hpp"
#include "shared/console.hpp"
#include "shared/text.hpp"

namespace brindle::menu_text {

namespace {

// These names build the table headers, the table part of a Fault and the paths under which the
// reader notes lines. A spelling that differed in one of these places would lose the line of an
// error.
constexpr const char* SettingsTable = "settings";
constexpr const char* SelectionTable = "selection";
constexpr const char* EntryTable = "entry";
constexpr const char* FormatKey = "format";

// One key of [settings]: a text field with its width, or a colour. In the order of the
// document.
struct SettingKey {
    const char* key;
    // Null for a colour, whose width is then 0. A row sets either this pointer or colour.
    std::string ConfigurationValues::*text;
    std::size_t width;
    // The member that decides the kind of a row: the code tests it before using text, so a null
    // text pointer is not followed.
    double ConfigurationValues::*colour;
};

// A row added here is at once written by settingsText, accepted by readSettings and named in its
// error messages. The table is built on the first call and shared afterwards.
const std::vector<SettingKey>& settingKeys() {
    using V = ConfigurationValues;
    namespace w = field_width;
    static const std::vector<SettingKey> keys{
        {"product_name", &V::ProductName, w::ProductName, nullptr},
        {"format_version", &V::FormatVersion, w::FormatVersion, nullptr},
        {"menu_title", &V::MenuTitle, w::MenuTitle, nullptr},
        {"menu_greeting", &V::MenuGreeting, w::MenuGreeting, nullptr},
        {"background", nullptr, 0, &V::Background},
        {"foreground1", nullptr, 0, &V::Foreground1},
        {"foreground2", nullptr, 0, &V::Foreground2},
        {"foreground3", nullptr, 0, &V::Foreground3},
        {"exit_command", &V::ExitCommand, w::ExitCommand, nullptr},
        {"home_drive", &V::HomeDrive, w::HomeDrive, nullptr},
        {"home_directory", &V::HomeDirectory, w::HomeDirectory, nullptr},
        {"show_date_time", &V::ShowDateTime, w::ShowDateTime, nullptr},
        {"exit_password", &V::ExitPassword, w::Password, nullptr},
        {"config_password", &V::ConfigPassword, w::Password, nullptr},
        {"startup_password", &V::StartupPassword, w::Password, nullptr},
    };
    return keys;
}

struct SelectionKey {
    const char* key;
    // The document's word and the field's name can differ: "command" stands for FileName.
    SelectionField field;
};

// The keys of a selection and of an entry, in the order of the document. `letter` is written
// only where it is not the letter of the record's place.
constexpr std::array<SelectionKey, 6> SelectionKeys{{
    {"description", SelectionField::Description},
    {"drive", SelectionField::Drive},
    {"directory", SelectionField::Directory},
    {"command", SelectionField::FileName},
    {"password", SelectionField::Password},
    {"letter", SelectionField::Letter},
}};

// Index 0 gives A, 11 gives L and 25 gives Z. The callers keep the index below the number of
// selections or entries.
char placeLetter(std::size_t index) {
    return static_cast<char>('A' + index);
}

std::string selectionName(std::size_t selection) {
    return std::string(SelectionTable) + "." + placeLetter(selection);
}

// Selection 2 with entry 0 gives "selection.C.entry.A", which serves as a TOML header and is the
// same path the reader puts together in readEntries.
std::string entryName(std::size_t selection, std::size_t entry) {
    return selectionName(selection) + "." + EntryTable + "." + placeLetter(entry);
}

// ---- the data files ----

// The records of a record file as the menu program sees them: those wholly present, and blank
// ones with their letters for the rest.
template <std::size_t Count>
std::array<SelectionRecord, Count> recordsOf(const std::string& name) {
    // Filled with blanks before the file is looked at, so a missing or short file still yields
    // Count usable records. A submenu file with 5 records fills places 0 to 4 and leaves the later
    // ones blank under their own letters.
    std::array<SelectionRecord, Count> records;
    for (std::size_t index = 0; index < Count; ++index)
        records[index] = blankSelection(placeLetter(index));
    if (!fileExists(name)) return records;
    RecordFile file = RecordFile::openForReading(name);
    // Limited by the array as well as by the file: records beyond Count are ignored rather than
    // written past the end.
    const long present = std::min<long>(selectionCount(file), static_cast<long>(Count));
    for (long n = 1; n <= present; ++n)
        records[static_cast<std::size_t>(n - 1)] = readSelection(file, n);
    file.close();
    return records;
}

template <std::size_t Count>
std::vector<std::uint8_t> fileBytes(const std::array<SelectionRecord, Count>& records) {
    // The records follow one another with no header between them, so a record's place in the file
    // comes from its place in the array alone.
    std::vector<std::uint8_t> bytes;
    for (const SelectionRecord& record : records)
        bytes.insert(bytes.end(), record.bytes.begin(), record.bytes.end());
    return bytes;
}

// A record is empty when its fields are blank and its letter is that of its place. One that has
// merely another letter is not empty, or the export would lose that letter.
bool isEmpty(const SelectionRecord& record, char letter) {
    for (const SelectionKey& key : SelectionKeys) {
        if (key.field == SelectionField::Letter) continue;
        if (!record.isBlank(key.field)) return false;
    }
    return record.raw(SelectionField::Letter) == std::string(1, letter);
}

// ---- code page 437 and the document's texts ----

// Bytes 0x20-0x7E as they are, NUL as U+0000 (which the writer escapes), every other byte as
// its glyph.
std::string documentString(std::string_view bytes) {
    std::string text;
    for (const char byte : bytes) {
        // The cast matters where char is signed: the byte 0x82 would otherwise be -126 instead of
        // 130, the code of é.
        const auto code = static_cast<std::uint8_t>(byte);
        if (code == 0)
            text += '\0';
        else
            text += cp437ToUtf8(code);
    }
    return text;
}

// A stored field without its padding: trailing spaces go, leading ones stay.
std::string withoutPadding(std::string text) {
    // For "AB  " the last other character is at 1, so erasing starts at 2. In a text of spaces
    // alone the search gives npos, and npos + 1 wraps to 0, which empties it.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// "U+2603 ☃"
std::string characterName(char32_t codePoint, std::string_view utf8) {
    std::ostringstream name;
    name << "U+" << std::uppercase << std::hex;
    // A width holds for the next output alone, so it is set after "U+" and just before the number:
    // 0xA9 comes out as U+00A9.
    name.width(4);
    name.fill('0');
    // Without the cast the stream would not print a char32_t as a hexadecimal number.
    name << static_cast<std::uint32_t>(codePoint);
    return name.str() + " " + std::string(utf8);
}

// The code page 437 bytes of a document's text, or the fault that names a character the page
// lacks.
std::optional<std::string> storedBytes(std::string_view utf8, std::string& fault) {
    std::string bytes;
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Step step = decodeUtf8(utf8.substr(at));
        const std::string_view character = utf8.substr(at, step.length);
        // Moves on by at least one byte, so that a step of length 0 cannot keep the loop in place.
        at += std::max<std::size_t>(step.length, 1);
        // A broken or cut-off UTF-8 sequence is treated like a character the page lacks: it gives
        // no byte and ends in the fault below.
        const std::optional<std::uint8_t> byte = step.status == Utf8Step::Status::Complete
                                                     ? unicodeToCp437(step.codePoint)
                                                     : std::nullopt;
        if (!byte) {
            fault = "holds " + characterName(step.codePoint, character) +
                    ", which code page 437 has not";
            return std::nullopt;
        }
        bytes += static_cast<char>(*byte);
    }
    return bytes;
}

// ---- writing ----

// One "key = value" line, the value formatted and quoted by the TOML writer: a text with a
// backslash as a literal string where the text allows, so that nobody doubles backslashes.
std::string lineText(const toml::table& line, toml::format_flags flags) {
    std::ostringstream text;
    text << toml::toml_formatter{line, flags};
    return text.str() + "\n";
}

std::string keyValueLine(const char* key, std::int64_t number) {
    return lineText(toml::table{{key, number}}, toml::format_flags::none);
}

std::string keyValueLine(const char* key, const std::string& value) {
    // Letters outside ASCII are written as themselves instead of as escapes, so the document stays
    // readable.
    toml::format_flags flags = toml::format_flags::allow_unicode_strings;
    // Literal strings are allowed just for values with a backslash: C:\BRINDLE is written in
    // single quotes as it stands, while other texts keep double quotes.
    if (value.find('\\') != std::string::npos) flags |= toml::format_flags::allow_literal_strings;
    return lineText(toml::table{{key, value}}, flags);
}

// Writes the keys even where a text is empty, unlike recordText. The colours have to be there,
// because readSettings reports a missing one.
std::string settingsText(const ConfigurationValues& settings) {
    std::string text = std::string("[") + SettingsTable + "]\n";
    for (const SettingKey& key : settingKeys()) {
        if (key.colour)
            text += keyValueLine(key.key, static_cast<std::int64_t>(settings.*key.colour));
        else
            text += keyValueLine(key.key, documentString(settings.*key.text));
    }
    return text;
}

// Leaves out what the reader puts back by itself: an empty field stays blank and the letter of the
// place is preset. At place C a stored letter C gives no line, while a stored X gives letter =
// "X".
std::string recordText(const std::string& table, const SelectionRecord& record, char letter) {
    std::string text = "\n[" + table + "]\n";
    for (const SelectionKey& key : SelectionKeys) {
        const std::string stored = withoutPadding(record.raw(key.field));
        // A blank letter differs from the letter of the place, so it is written as an empty text;
        // leaving it out would bring the place's letter back on import.
        const bool left =
            key.field == SelectionField::Letter ? stored == std::string(1, letter) : stored.empty();
        if (!left) text += keyValueLine(key.key, documentString(stored));
    }
    return text;
}

// ---- reading ----

const char* typeName(toml::node_type type) {
    switch (type) {
        case toml::node_type::string:
            return "a text";
        case toml::node_type::integer:
            return "a whole number";
        case toml::node_type::floating_point:
            return "a number with a fraction";
        case toml::node_type::boolean:
            return "true or false";
        case toml::node_type::table:
            return "a table";
        case toml::node_type::array:
            return "an array";
        default:
            return "a date or time";
    }
}

std::string settingNames() {
    std::string names;
    for (const SettingKey& key : settingKeys())
        names += (names.empty() ? "" : ", ") + std::string(key.key);
    return names;
}

std::string selectionNames(bool mainMenu) {
    std::string names;
    for (const SelectionKey& key : SelectionKeys)
        names += (names.empty() ? "" : ", ") + std::string(key.key);
    // Entry tables are offered for a main-menu selection alone, since an entry cannot hold further
    // entries.
    return mainMenu ? names + " and [" + EntryTable + ".A] to [" + EntryTable + ".L]" : names;
}

// The parser counts lines from 1, and 0 means that it knows none; remember and lineFor rely on
// that.
int lineOf(const toml::source_region& region) {
    return static_cast<int>(region.begin.line);
}

// Holds the state of one reading: the files being filled, the lines of the keys met and the
// errors. Nothing resets lines_ and errors_, so an object serves for one call of read.
class DocumentReader {
  public:
    explicit DocumentReader(std::string source) : source_(std::move(source)) {}

    // Sets blank records first, then parses, walks the tables, applies the menu's rules and sorts
    // the errors. The caller must look at errors before using files, which is handed over even
    // when it is half filled.
    DocumentReading read(std::string_view text) {
        DocumentReading reading;
        for (std::size_t index = 0; index < MainMenuSelections; ++index) {
            // Blank records already carry their letters, so a selection, entry or field that the
            // document leaves out needs no further handling.
            files_.selections[index] = blankSelection(placeLetter(index));
            for (std::size_t entry = 0; entry < SubmenuEntries; ++entry)
                files_.entries[index][entry] = blankSelection(placeLetter(entry));
        }
        try {
            // A syntax error throws before readTop starts, so it is reported alone, without faults
            // of the tables around it.
            const toml::table document = toml::parse(text, source_);
            readTop(document);
        } catch (const toml::parse_error& error) {
            const int line = lineOf(error.source());
            errors_.emplace_back(line, source_ + ":" + std::to_string(line) + ": " +
                                           std::string(error.description()));
        }
        // The menu's own rules only once the document says what it means.
        if (errors_.empty()) {
            // Running these on a half-read document would add misleading errors: a description
            // refused for its length would also be reported as missing.
            for (const Fault& fault : menuRefusals(files_)) add(fault);
        }
        // In the order of the document, as the reader goes through it.
        std::stable_sort(errors_.begin(), errors_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        reading.files = files_;
        for (const auto& [line, error] : errors_) reading.errors.push_back(error);
        return reading;
    }

  private:
    void readTop(const toml::table& document) {
        lines_[""] = 1;
        bool formatGiven = false;
        // The parser's table runs through its keys in sorted order, not as written: "selection"
        // comes before "settings" although documentText writes it second. That is why read sorts
        // the errors by line.
        for (auto&& [key, node] : document) {
            const std::string name(key.str());
            // Done before the key is judged, so that a fault about it finds its line. The other
            // reading loops keep the same order.
            remember("", name, node, key);
            if (name == FormatKey) {
                formatGiven = true;
                readFormat(node);
            } else if (name == SettingsTable && tableOrFault("", name, node)) {
                readSettings(*node.as_table());
            } else if (name == SelectionTable && tableOrFault("", name, node)) {
                readSelections(*node.as_table());
            } else if (name != SettingsTable && name != SelectionTable) {
                // A settings or selection key that is not a table also falls through to here,
                // already reported by tableOrFault; the test on the names keeps it from getting a
                // second error.
                fault("", name,
                      name + " is no key of the document (format, [settings], [selection.X])");
            }
        }
        if (!formatGiven) fault("", FormatKey, "format is missing; format = 1 is wanted");
        // Reading an empty table in its place reports the missing colours one by one, as for a
        // [settings] without them.
        if (!document.contains(SettingsTable)) readSettings(toml::table{});
    }

    void readFormat(const toml::node& node) {
        const auto number = wholeNumber("", FormatKey, node);
        // An empty number was already reported by wholeNumber, so just a whole number of another
        // format gets this message.
        if (number && *number != DocumentFormat) {
            fault("", FormatKey,
                  "format " + std::to_string(*number) + ": this brindlemoore reads format " +
                      std::to_string(DocumentFormat));
        }
    }

    void readSettings(const toml::table& table) {
        for (auto&& [key, node] : table) {
            const std::string name(key.str());
            remember(SettingsTable, name, node, key);
            const auto known = std::find_if(settingKeys().begin(), settingKeys().end(),
                                            [&](const SettingKey& k) { return name == k.key; });
            if (known == settingKeys().end()) {
                fault(SettingsTable, name,
                      name + " is no key here; the keys are " + settingNames());
            } else if (known->colour) {
                const auto number = wholeNumber(SettingsTable, name, node);
                // Checks what the record can hold, not what the menu accepts: 40000 is refused
                // here, while a background of -1 passes and is caught later by menuRefusals.
                if (number && (*number < INT16_MIN || *number > INT16_MAX)) {
                    fault(SettingsTable, name,
                          name + " " + std::to_string(*number) +
                              ": the record holds a 16-bit number, -32768 to 32767");
                } else if (number) {
                    files_.settings.*known->colour = static_cast<double>(*number);
                }
            } else if (auto text = fieldText(SettingsTable, name, node, known->width)) {
                files_.settings.*known->text = *text;
            }
        }
        for (const SettingKey& key : settingKeys()) {
            // Missing texts are allowed and keep their starting value; missing colours are not.
            // Looking for the key in the table, not for a stored value, spares a colour of the
            // wrong type a second error.
            if (key.colour && !table.contains(key.key))
                fault(SettingsTable, key.key,
                      std::string(key.key) + " is missing; a colour number is wanted");
        }
    }

    void readSelections(const toml::table& table) {
        for (auto&& [key, node] : table) {
            const std::string letter(key.str());
            const std::string name = std::string(SelectionTable) + "." + letter;
            remember(SelectionTable, letter, node, key);
            const std::optional<std::size_t> index = letterIndex(letter, MainMenuSelections);
            if (!index) {
                fault(SelectionTable, letter,
                      "selection " + letter + ": the selections are A to Z, one upper-case letter");
            } else if (tableOrFault(SelectionTable, letter, node)) {
                lines_[name] = lineOf(node.source());
                // The letter chooses the slot, so tables may stand in whatever order:
                // [selection.C] goes to index 2 even when it comes first.
                readRecord(*node.as_table(), name, *index, files_.selections[*index], true);
            }
        }
    }

    void readEntries(const toml::table& table, const std::string& owner, std::size_t selection) {
        // For the owner "selection.C" this gives "selection.C.entry", to which the loop adds the
        // letter.
        const std::string tableName = owner + "." + EntryTable;
        for (auto&& [key, node] : table) {
            const std::string letter(key.str());
            const std::string name = tableName + "." + letter;
            remember(tableName, letter, node, key);
            const std::optional<std::size_t> index = letterIndex(letter, SubmenuEntries);
            if (!index) {
                fault(tableName, letter,
                      "entry " + letter + ": the entries are A to L, one upper-case letter");
            } else if (tableOrFault(tableName, letter, node)) {
                lines_[name] = lineOf(node.source());
                readRecord(*node.as_table(), name, *index, files_.entries[selection][*index],
                           false);
            }
        }
    }

    // A selection of the main menu (mainMenu) or an entry of a submenu, stored as the editor
    // stores what is typed: a main-menu drive upper-cased, a directory given its leading
    // backslash.
    void readRecord(const toml::table& table, const std::string& name, std::size_t index,
                    SelectionRecord& record, bool mainMenu) {
        for (auto&& [key, node] : table) {
            const std::string field(key.str());
            remember(name, field, node, key);
            // Holds for the main menu alone. Inside an entry the same word goes on to the key
            // search and is reported as unknown, which ends the nesting at one level.
            if (mainMenu && field == EntryTable) {
                if (tableOrFault(name, field, node)) readEntries(*node.as_table(), name, index);
                continue;
            }
            const auto known = std::find_if(SelectionKeys.begin(), SelectionKeys.end(),
                                            [&](const SelectionKey& k) { return field == k.key; });
            if (known == SelectionKeys.end()) {
                fault(name, field,
                      field + " is no key here; the keys are " + selectionNames(mainMenu));
                continue;
            }
            const bool directory = known->field == SelectionField::Directory;
            const std::optional<std::string> text =
                directory ? directoryText(name, field, node)
                          : fieldText(name, field, node, fieldWidth(known->field));
            // The fault has been noted already. Going on to the next key lets one run report the
            // other faults of the record too.
            if (!text) continue;
            std::string stored = *text;
            // The drive of a submenu entry is kept as written.
            if (mainMenu && known->field == SelectionField::Drive) stored = upperCase(stored);
            setFieldText(record, known->field, stored);
        }
    }

    // A directory not beginning with a backslash gets one in front, in a field of 40.
    std::optional<std::string> directoryText(const std::string& table, const std::string& key,
                                             const toml::node& node) {
        const std::size_t width = fieldWidth(SelectionField::Directory);
        std::optional<std::string> text = fieldText(table, key, node, width);
        // An empty directory stays empty: a backslash put in front would turn "none given" into
        // the root folder.
        if (!text || text->empty() || text->front() == '\\') return text;
        // The added backslash takes one of the 40 places: 39 characters without it still fit, 40
        // do not, and 40 that already begin with one have passed above.
        if (text->size() > width - 1) {
            fault(table, key,
                  key + " is " + std::to_string(text->size()) +
                      " characters without its leading backslash; at most " +
                      std::to_string(width - 1) + " (" + std::to_string(width) + " with it)");
            return std::nullopt;
        }
        return "\\" + *text;
    }

    // A text of at most `width` code page 437 characters.
    std::optional<std::string> fieldText(const std::string& table, const std::string& key,
                                         const toml::node& node, std::size_t width) {
        const auto* text = node.as_string();
        if (!text) {
            fault(table, key, key + " is " + typeName(node.type()) + "; a text is wanted");
            return std::nullopt;
        }
        std::string problem;
        // Converted before it is measured, because the width counts stored bytes: é takes two
        // bytes in UTF-8 and one here.
        std::optional<std::string> bytes = storedBytes(text->get(), problem);
        if (!bytes) {
            fault(table, key, key + " " + problem);
            return std::nullopt;
        }
        if (bytes->size() > width) {
            fault(table, key,
                  key + " is " + std::to_string(bytes->size()) + " characters; at most " +
                      std::to_string(width));
            return std::nullopt;
        }
        return bytes;
    }

    std::optional<std::int64_t> wholeNumber(const std::string& table, const std::string& key,
                                            const toml::node& node) {
        // No rounding or conversion takes place: 1.0 is a floating-point value to the parser and
        // is reported as such.
        if (const auto* number = node.as_integer()) return number->get();
        fault(table, key, key + " is " + typeName(node.type()) + "; a whole number is wanted");
        return std::nullopt;
    }

    // Reports and answers in one step, so the callers can use it as a condition and need no
    // message of their own.
    bool tableOrFault(const std::string& table, const std::string& key, const toml::node& node) {
        if (node.is_table()) return true;
        fault(table, key, key + " is " + typeName(node.type()) + "; a table is wanted");
        return false;
    }

    static std::optional<std::size_t> letterIndex(const std::string& letter, std::size_t count) {
        // With a count of 12 the first letter refused is 'A' + 12, which is M. Small letters lie
        // above Z and fail the same test, and an empty text fails on its size before letter[0] is
        // read.
        if (letter.size() != 1 || letter[0] < 'A' || letter[0] >= 'A' + static_cast<int>(count))
            return std::nullopt;
        return static_cast<std::size_t>(letter[0] - 'A');
    }

    void remember(const std::string& table, const std::string& key, const toml::node& node,
                  const toml::key& name) {
        // The key's own line is preferred, and that of the value stands in when the parser gives
        // none for the key.
        const int line = name.source().begin.line ? lineOf(name.source()) : lineOf(node.source());
        lines_[table.empty() ? key : table + "." + key] = line;
    }

    void fault(const std::string& table, const std::string& key, const std::string& text) {
        add(Fault{table, key, text});
    }

    // The line of the key, else of its table, else of the table that holds that one.
    int lineFor(const Fault& fault) const {
        std::string place = fault.table.empty() ? fault.key : fault.table + "." + fault.key;
        for (;;) {
            const auto found = lines_.find(place);
            // A noted line of 0 is unknown and is passed over like a path that was not found.
            if (found != lines_.end() && found->second > 0) return found->second;
            const std::size_t dot = place.rfind('.');
            if (dot == std::string::npos) break;
            place.erase(dot);
        }
        const auto table = lines_.find(place);
        return table != lines_.end() && table->second > 0 ? table->second : 1;
    }

    void add(const Fault& fault) {
        const std::string table = fault.table.empty() ? "" : "[" + fault.table + "] ";
        const int line = lineFor(fault);
        // The line is stored beside the finished message, which reads like "menu.toml:7:
        // [selection.C] ...", so that sorting need not take the text apart.
        errors_.emplace_back(line,
                             source_ + ":" + std::to_string(line) + ": " + table + fault.text);
    }

    std::string source_;
    // read presets the records but not the settings, so a text key missing from the document keeps
    // the value it gets here.
    MenuFiles files_{};
    // From the dotted path of a key or table, such as "selection.C.entry.A", to its line.
    std::map<std::string, int> lines_;
    std::vector<std::pair<int, std::string>> errors_;  // line, error
};

}  // namespace

MenuFiles readMenuFiles() {
    MenuFiles files;
    files.settings = storedConfiguration(readConfigurationRecord());
    files.selections = recordsOf<MainMenuSelections>(MainMenuFileName);
    // One submenu file is looked for per main-menu letter; a missing one yields blank entries, not
    // an error.
    for (std::size_t index = 0; index < MainMenuSelections; ++index)
        files.entries[index] = recordsOf<SubmenuEntries>(submenuFileName(placeLetter(index)));
    return files;
}

// Covers the selections and submenus, not the settings: a caller that saves a whole MenuFiles has
// to encode and write those separately.
std::vector<WholeFile> selectionFiles(const MenuFiles& files) {
    // Passwords are kept in the clear in MENU.MNU: it is the owner's alone, as MENU.CFG is.
    std::vector<WholeFile> written{{MainMenuFileName, fileBytes(files.selections), true}};
    for (std::size_t index = 0; index < MainMenuSelections; ++index)
        written.push_back({submenuFileName(placeLetter(index)), fileBytes(files.entries[index])});
    return written;
}

std::vector<Fault> menuRefusals(const MenuFiles& files) {
    std::vector<Fault> faults;
    // The settings are encoded and decoded again, so the rules below judge the values the menu
    // would load from the record, not those the document gave.
    const ConfigurationRecord record = EncodeConfiguration(files.settings, "");
    ConfigurationValues loaded;
    try {
        loaded = decodeConfiguration(record);
    } catch (const FormatVersionError&) {
        faults.push_back({SettingsTable, "format_version",
                          "format_version \"" + cp437Text(files.settings.FormatVersion) +
                              "\": the menu accepts only " + ExpectedFormatVersion +
                              " (else fatal error #02)"});
        // Nothing was decoded in this case, so loaded has no colours to check.
        return faults;
    }
    // The colours that the menu's screens set: the foregrounds 1 and 2 on the background.
    const struct {
        const char* key;
        double value;
        int highest;
    } colours[] = {{"background", loaded.Background, HighestBackground},
                   {"foreground1", loaded.Foreground1, HighestForeground},
                   {"foreground2", loaded.Foreground2, HighestForeground}};
    for (const auto& colour : colours) {
        // Both ends are allowed: 0 and highest pass, highest + 1 is refused. The third foreground
        // is not in the list and has just the 16-bit limit of readSettings.
        if (colour.value < 0 || colour.value > colour.highest) {
            faults.push_back({SettingsTable, colour.key,
                              std::string(colour.key) + " " +
                                  std::to_string(static_cast<long>(colour.value)) +
                                  ": the menu accepts 0 to " + std::to_string(colour.highest) +
                                  " (else fatal error #01)"});
        }
    }
    // The main menu lists its selections from A up to the first without a description.
    if (files.selections[0].isBlank(SelectionField::Description)) {
        faults.push_back({selectionName(0), "description",
                          "selection A has no description: the menu shows the selections from "
                          "A up to the first without one, and stops on an empty main menu "
                          "(fatal error #03)"});
    }
    return faults;
}

std::string documentText(const MenuFiles& files) {
    std::string text = "# Brindlemoore menu\n";
    // Has to come before the [settings] header: in TOML a key that follows a header belongs to
    // that table.
    text += keyValueLine(FormatKey, static_cast<std::int64_t>(DocumentFormat));
    text += "\n" + settingsText(files.settings);
    for (std::size_t index = 0; index < MainMenuSelections; ++index) {
        const SelectionRecord& selection = files.selections[index];
        // Leaving out empty records loses no places, since the header carries the letter: a
        // document with A and C alone is read back into places 0 and 2.
        if (!isEmpty(selection, placeLetter(index)))
            text += recordText(selectionName(index), selection, placeLetter(index));
        // Stands outside the test on the selection, so entries below an empty selection are still
        // written. Their header, such as [selection.C.entry.A], creates the tables above it when
        // it is read.
        for (std::size_t entry = 0; entry < SubmenuEntries; ++entry) {
            const SelectionRecord& record = files.entries[index][entry];
            if (!isEmpty(record, placeLetter(entry)))
                text += recordText(entryName(index, entry), record, placeLetter(entry));
        }
    }
    return text;
}

DocumentReading readDocument(std::string_view text, const std::string& source) {
    // A fresh reader per call keeps lines and errors of one document out of the next.
    return DocumentReader(source).read(text);
}

}  // namespace brindle::menu_text
