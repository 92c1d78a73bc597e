/*
 * Maps selection records between fixed-width bytes and text. One table of offsets and widths
 * serves every field read and write, and one position formula serves both file reads and writes,
 * so a change of layout must keep these and the record size in step. Records hold no terminators:
 * a field's end is known only from its width.
 */
#include "shared/selection.hpp"

#include <cstring>

#include "platform/dos_error.hpp"
#include "shared/text.hpp"

namespace brindle {

namespace {

struct FieldPlace {
    std::size_t offset;
    std::size_t width;
};

// The fields lie back to back: 1 + 25 + 1 + 40 + 25 + 15 = 107 bytes.
FieldPlace placeOf(SelectionField field) {
    switch (field) {
        case SelectionField::Letter:
            return {0, 1};
        case SelectionField::Description:
            return {1, 25};
        case SelectionField::Drive:
            return {26, 1};
        case SelectionField::Directory:
            return {27, 40};
        case SelectionField::FileName:
            return {67, 25};
        case SelectionField::Password:
            return {92, 15};
    }
    // Reached only by a value outside the enumeration, as each named field returns above.
    throw DosError(dos_text::IllegalFunctionCall);
}

std::int64_t positionOf(long n) {
    if (n < 1) throw DosError(dos_text::IllegalFunctionCall);
    // Byte positions count from 1 like the records: record 1 starts at 1, record 2 at 108, record
    // 26 at 25 * 107 + 1 = 2676.
    return static_cast<std::int64_t>(n - 1) * static_cast<std::int64_t>(SelectionRecordSize) + 1;
}

}  // namespace

std::string SelectionRecord::raw(SelectionField field) const {
    FieldPlace place = placeOf(field);
    // Built with an explicit length, so NUL bytes in a field are kept and the read stops at the
    // field's edge.
    return {reinterpret_cast<const char*>(bytes.data()) + place.offset, place.width};
}

bool SelectionRecord::isBlank(SelectionField field) const {
    return isBlankField(raw(field));
}

std::size_t fieldWidth(SelectionField field) {
    return placeOf(field).width;
}

std::string fieldText(const SelectionRecord& record, SelectionField field) {
    return trimSpaces(record.raw(field));
}

void setFieldText(SelectionRecord& record, SelectionField field, std::string_view text) {
    FieldPlace place = placeOf(field);
    // Exactly the field's width after this, so the copy below neither spills into the next field
    // nor leaves old characters behind.
    std::string fitted = fitField(text, place.width);
    std::memcpy(record.bytes.data() + place.offset, fitted.data(), place.width);
}

SelectionRecord blankSelection(char letter) {
    SelectionRecord record;
    record.bytes.fill(' ');
    record.bytes[0] = static_cast<std::uint8_t>(letter);
    return record;
}

std::string submenuFileName(char letter) {
    return std::string("SUBMENU.") + letter;
}

long selectionCount(const RecordFile& file) {
    // The division drops an incomplete last record: 2782 bytes give 26, and so do 2800.
    return static_cast<long>(file.length() / static_cast<std::int64_t>(SelectionRecordSize));
}

SelectionRecord readSelection(RecordFile& file, long n) {
    std::vector<std::uint8_t> bytes = file.read(positionOf(n), SelectionRecordSize);
    SelectionRecord record;
    std::memcpy(record.bytes.data(), bytes.data(), SelectionRecordSize);
    return record;
}

void writeSelection(RecordFile& file, long n, const SelectionRecord& record) {
    file.write(positionOf(n), record.bytes);
}

}  // namespace brindle
