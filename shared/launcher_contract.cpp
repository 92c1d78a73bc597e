/*
 * Builds the lines of the batch and note files as plain strings without line ends, from a
 * selection record or the configuration values; nothing is written to disk here.
 */
#include "shared/launcher_contract.hpp"

#include "shared/text.hpp"

namespace brindle::contract {

namespace {

// "CD" and the 40 directory bytes as stored; a final backslash would make "CD\X\" fail, so a
// field whose 40th byte is "\" gives only its first 39.
std::string changeDirectoryLine(const SelectionRecord& selection) {
    std::string directory = selection.raw(SelectionField::Directory);
    if (!directory.empty() && directory.back() == '\\') directory.pop_back();
    return "CD" + directory;
}

}  // namespace

std::vector<std::string> shellBatchLines(const SelectionRecord& selection,
                                         const ConfigurationValues& values) {
    // The order matters: drive and directory change before the command runs, and the last two
    // lines go home after it. Selection fields go in with their padding, home values trimmed.
    return {
        "@echo off",
        selection.raw(SelectionField::Drive) + ":",
        changeDirectoryLine(selection),
        selection.raw(SelectionField::FileName),
        upperCase(trimSpaces(values.HomeDrive)) + ":",
        "CD" + upperCase(trimSpaces(values.HomeDirectory)),
    };
}

std::vector<std::string> selectionNoteLines(std::string_view menu, char entry,
                                            const SelectionRecord& selection) {
    // A blank field still gives an empty line, so each value keeps its place among the six.
    return {std::string(menu),
            std::string(1, entry),
            fieldText(selection, SelectionField::Description),
            fieldText(selection, SelectionField::Drive),
            fieldText(selection, SelectionField::Directory),
            fieldText(selection, SelectionField::FileName)};
}

std::vector<std::string> startBatchLines() {
    // 39 characters plus a two-byte line end for each of the six lines make the 51 bytes.
    return {"echo off", ":Top", "C:", "CD\\BRINDLE", "ZK_START.COM", "cd\\"};
}

std::vector<std::string> editorStartBatchLines(const ConfigurationValues& values) {
    return {"echo off",        "cls", values.HomeDrive + ":", "CD" + values.HomeDirectory, "m.com",
            values.ExitCommand};
}

}  // namespace brindle::contract
