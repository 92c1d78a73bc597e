#pragma once
// A selection record from its field texts, for the tests that write record files or compare
// what a program stored.
#include <string_view>

#include "shared/selection.hpp"

namespace brindle::testing {

// Each text cut to its field's width or padded with spaces, as the record stores it.
inline SelectionRecord makeSelection(char letter, std::string_view description,
                                     std::string_view drive = "", std::string_view directory = "",
                                     std::string_view fileName = "",
                                     std::string_view password = "") {
    SelectionRecord record = blankSelection(letter);
    setFieldText(record, SelectionField::Description, description);
    setFieldText(record, SelectionField::Drive, drive);
    setFieldText(record, SelectionField::Directory, directory);
    setFieldText(record, SelectionField::FileName, fileName);
    setFieldText(record, SelectionField::Password, password);
    return record;
}

}  // namespace brindle::testing
