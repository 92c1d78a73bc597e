#include "shared/selection.hpp"

#include <random>
#include <string>

#include "platform/dos_error.hpp"
#include "tests/support/test_support.hpp"

namespace brindle {
namespace {

using testing::fileBytes;
using testing::putFile;

std::string textOf(const SelectionRecord& record) {
    return {reinterpret_cast<const char*>(record.bytes.data()), record.bytes.size()};
}

struct FieldPlace {
    SelectionField field;
    std::size_t offset;
    std::size_t width;
};

const FieldPlace Layout[] = {
    {SelectionField::Letter, 0, 1},     {SelectionField::Description, 1, 25},
    {SelectionField::Drive, 26, 1},     {SelectionField::Directory, 27, 40},
    {SelectionField::FileName, 67, 25}, {SelectionField::Password, 92, 15},
};

// A record whose every byte tells its record number and offset, so a misplaced read shows.
std::string numberedRecord(char number) {
    std::string bytes(SelectionRecordSize, number);
    bytes[1] = 'x';
    return bytes;
}

TEST(SelectionRecordLayout, FieldsLieBackToBackAtTheirOffsets) {
    std::size_t next = 0;
    for (const FieldPlace& place : Layout) {
        EXPECT_EQ(place.offset, next);
        EXPECT_EQ(fieldWidth(place.field), place.width);
        SelectionRecord record = blankSelection(' ');
        setFieldText(record, place.field, std::string(place.width, '#'));
        const std::string bytes = textOf(record);
        EXPECT_EQ(bytes.find('#'), place.offset);
        EXPECT_EQ(bytes.rfind('#'), place.offset + place.width - 1);
        EXPECT_EQ(record.raw(place.field), std::string(place.width, '#'));
        next = place.offset + place.width;
    }
    EXPECT_EQ(next, SelectionRecordSize);
}

TEST(SelectionRecordLayout, SetFieldTextCutsOrPadsToTheWidth) {
    SelectionRecord record = blankSelection('A');
    setFieldText(record, SelectionField::Description, std::string(30, 'd'));
    EXPECT_EQ(record.raw(SelectionField::Description), std::string(25, 'd'));
    setFieldText(record, SelectionField::Directory, "\\UTIL");
    EXPECT_EQ(record.raw(SelectionField::Directory), "\\UTIL" + std::string(35, ' '));
    setFieldText(record, SelectionField::Password, "");
    EXPECT_EQ(record.raw(SelectionField::Password), std::string(15, ' '));
    EXPECT_TRUE(record.isBlank(SelectionField::Password));
    EXPECT_EQ(textOf(record).substr(0, 1), "A");
    EXPECT_EQ(textOf(record).substr(26, 1), " ");
}

TEST(SelectionRecordLayout, FieldTextTrimsOnlySpaces) {
    SelectionRecord record = blankSelection('B');
    struct Case {
        std::string stored;
        std::string text;
        bool blank;
    };
    const Case cases[] = {
        {"  Word Processor  ", "Word Processor", false},
        {std::string(25, 'W'), std::string(25, 'W'), false},
        {"", "", true},
        {std::string(25, '\0'), std::string(25, '\0'), false},
        {std::string(" \0 ", 3), std::string("\0", 1), false},
        {"\tTab", "\tTab", false},
    };
    for (const Case& c : cases) {
        setFieldText(record, SelectionField::Description, c.stored);
        EXPECT_EQ(fieldText(record, SelectionField::Description), c.text);
        EXPECT_EQ(record.isBlank(SelectionField::Description), c.blank);
    }
}

TEST(SelectionRecordLayout, BlankSelectionHoldsOnlyItsLetter) {
    EXPECT_EQ(textOf(blankSelection('C')), "C" + std::string(106, ' '));
    EXPECT_EQ(submenuFileName('B'), "SUBMENU.B");
    EXPECT_EQ(submenuFileName('Z'), "SUBMENU.Z");
}

class SelectionFile : public testing::InTemporaryDirectory {};

TEST_F(SelectionFile, CountIsTheWholeRecordsInTheFile) {
    struct Case {
        std::size_t length;
        long count;
    };
    const Case cases[] = {{0, 0}, {106, 0}, {107, 1}, {1284, 12}, {2782, 26}, {2800, 26}};
    for (const Case& c : cases) {
        putFile("MENU.MNU", std::string(c.length, ' '));
        RecordFile file = RecordFile::openForReading("menu.mnu");
        EXPECT_EQ(selectionCount(file), c.count) << c.length << " bytes";
    }
}

TEST_F(SelectionFile, ReadTakesRecordNFromItsPosition) {
    std::string bytes;
    for (char n = '1'; n <= '4'; ++n) bytes += numberedRecord(n);
    putFile("MENU.MNU", bytes);
    RecordFile file = RecordFile::openForReading("MENU.MNU");
    for (long n = 1; n <= 4; ++n)
        EXPECT_EQ(textOf(readSelection(file, n)), numberedRecord(static_cast<char>('0' + n)));
}

TEST_F(SelectionFile, BytesPastTheEndReadAsNul) {
    putFile("SUBMENU.A", numberedRecord('1') + "Apartial");
    RecordFile file = RecordFile::openForReading("SUBMENU.A");
    EXPECT_EQ(selectionCount(file), 1);
    const SelectionRecord partial = readSelection(file, 2);
    EXPECT_EQ(textOf(partial), "Apartial" + std::string(99, '\0'));
    EXPECT_FALSE(partial.isBlank(SelectionField::Drive));
    const SelectionRecord beyond = readSelection(file, 26);
    EXPECT_EQ(textOf(beyond), std::string(107, '\0'));
    EXPECT_FALSE(beyond.isBlank(SelectionField::Description));
}

TEST_F(SelectionFile, WriteReplacesOnlyItsRecord) {
    std::string bytes;
    for (char n = '1'; n <= '3'; ++n) bytes += numberedRecord(n);
    putFile("MENU.MNU", bytes);
    SelectionRecord record = blankSelection('B');
    setFieldText(record, SelectionField::Description, "Games");
    {
        RecordFile file = RecordFile::openForUpdate("MENU.MNU");
        writeSelection(file, 2, record);
    }
    EXPECT_EQ(fileBytes("MENU.MNU"), numberedRecord('1') + textOf(record) + numberedRecord('3'));
}

TEST_F(SelectionFile, WritePastTheEndLengthensAMissingFile) {
    const SelectionRecord record = blankSelection('C');
    {
        RecordFile file = RecordFile::openForUpdate("submenu.q");
        EXPECT_EQ(selectionCount(file), 0);
        writeSelection(file, 3, record);
        EXPECT_EQ(selectionCount(file), 3);
    }
    EXPECT_EQ(fileBytes("SUBMENU.Q"), std::string(214, '\0') + textOf(record));
}

TEST_F(SelectionFile, RecordNumbersStartAtOne) {
    putFile("MENU.MNU", numberedRecord('1'));
    RecordFile file = RecordFile::openForUpdate("MENU.MNU");
    for (long n : {0L, -1L}) {
        EXPECT_THROW(readSelection(file, n), DosError);
        EXPECT_THROW(writeSelection(file, n, blankSelection('A')), DosError);
    }
    EXPECT_EQ(fileBytes("MENU.MNU"), numberedRecord('1'));
}

TEST_F(SelectionFile, RandomFilesReadWithoutFault) {
    std::mt19937 random(99);
    for (int round = 0; round < 50; ++round) {
        std::string bytes(random() % 3000, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        putFile("MENU.MNU", bytes);
        RecordFile file = RecordFile::openForReading("MENU.MNU");
        const long count = selectionCount(file);
        EXPECT_EQ(count, static_cast<long>(bytes.size() / 107));
        for (long n = 1; n <= MainMenuSelections; ++n) {
            const std::string read = textOf(readSelection(file, n));
            const std::size_t start = static_cast<std::size_t>(n - 1) * 107;
            const std::string present = start < bytes.size() ? bytes.substr(start, 107) : "";
            EXPECT_EQ(read, present + std::string(107 - present.size(), '\0'));
        }
    }
}

}  // namespace
}  // namespace brindle
