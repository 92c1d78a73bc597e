/*
 * Checks how the menu's settings travel between the 238-byte record in MENU.CFG and the values
 * held in memory. Encoding and decoding are first tested alone, against records laid out by hand,
 * so that an error made the same way in both directions cannot cancel out. The file tests then
 * load short, long, missing and random files from a temporary folder. Reading normalises texts by
 * trimming and partly upper-casing them, while writing mostly keeps them as held, so a round trip
 * need not give back the same bytes.
 */
#include "shared/configuration.hpp"

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/dos_error.hpp"
#include "tests/support/configuration_values.hpp"
#include "tests/support/test_support.hpp"

namespace brindle {
namespace {

using testing::fileBytes;
using testing::putFile;

// Cuts before it pads, so the result has exactly the given width and replacing a field with it
// never shifts the fields behind it.
std::string padded(const std::string& text, std::size_t width) {
    std::string field = text.substr(0, width);
    field.resize(width, ' ');
    return field;
}

std::string textOf(const ConfigurationRecord& record) {
    // The explicit length keeps zero bytes, which occur in the colour fields and would otherwise
    // end the text early.
    return {reinterpret_cast<const char*>(record.data()), record.size()};
}

ConfigurationRecord recordOf(const std::string& bytes) {
    // The record starts as zeros and at most its own size is copied, so a short input leaves zeros
    // at the end and a long one is cut.
    ConfigurationRecord record{};
    std::memcpy(record.data(), bytes.data(), std::min(bytes.size(), record.size()));
    return record;
}

// A record laid out by hand, field by field, as the installer leaves it.
std::string installedRecord() {
    // The widths must add up to 238, and the tests below replace fields by the offsets noted here.
    // Padding, leading blanks and lower case are deliberately mixed in, because decoding has to
    // normalise them.
    std::string bytes;
    bytes += "Brindlemoore   ";                                   // 0 ProductName
    bytes += "1.00 ";                                             // 15 FormatVersion
    bytes += std::string(33, ' ');                                // 20 reserved
    bytes += "01-02-1995";                                        // 53 LastSaved
    bytes += std::string(15, ' ');                                // 63 ExitPassword
    bytes += std::string(15, ' ');                                // 78 ConfigPassword
    bytes += std::string(15, ' ');                                // 93 StartupPassword
    // The length 8 is given because the literal contains zero bytes; without it the string would
    // stop after the first byte and all later offsets would move.
    bytes += std::string("\x01\x00\x0f\x00\x07\x00\x07\x00", 8);  // 108 colours
    bytes += "cd\\" + std::string(22, ' ');                       // 116 ExitCommand
    bytes += "Y";                                                 // 141 ShowDateTime
    bytes += "  Main Menu" + std::string(29, ' ');                // 142 MenuTitle
    bytes += "Choose one" + std::string(20, ' ');                 // 182 MenuGreeting
    bytes += "\\brindle" + std::string(17, ' ');                  // 212 HomeDirectory
    bytes += "c";                                                 // 237 HomeDrive
    return bytes;
}

// LastSaved stays unset, since the encoder takes the date as an argument. The colours -2 and 300
// need both bytes of their field, and the lower-case "y" must come out as "Y".
ConfigurationValues sampleValues() {
    ConfigurationValues values;
    values.ProductName = "Brindlemoore";
    values.FormatVersion = "1.00";
    values.ExitPassword = "exit";
    values.ConfigPassword = "Conf";
    values.StartupPassword = "START";
    values.Background = 1;
    values.Foreground1 = 15;
    values.Foreground2 = -2;
    values.Foreground3 = 300;
    values.ExitCommand = "cd\\";
    values.ShowDateTime = "y";
    values.MenuTitle = "The Main Menu";
    values.MenuGreeting = "Pick one";
    values.HomeDirectory = "\\BRINDLE";
    values.HomeDrive = "C";
    return values;
}

TEST(ConfigurationRecordLayout, EncodeWritesEveryFieldAtItsOffset) {
    const std::string bytes = textOf(EncodeConfiguration(sampleValues(), "03-04-2024"));
    ASSERT_EQ(bytes.size(), 238u);
    struct Field {
        std::size_t offset;
        std::string expected;
    };
    // Colours are stored low byte first: -2 is 0xFFFE and becomes fe ff, 300 is 0x012C and becomes
    // 2c 01.
    const Field fields[] = {
        {0, "Brindlemoore   "},
        {15, "1.00 "},
        {20, std::string(33, ' ')},
        {53, "03-04-2024"},
        {63, "exit" + std::string(11, ' ')},
        {78, "Conf" + std::string(11, ' ')},
        {93, "START" + std::string(10, ' ')},
        {108, std::string("\x01\x00", 2)},
        {110, std::string("\x0f\x00", 2)},
        {112, std::string("\xfe\xff", 2)},
        {114, std::string("\x2c\x01", 2)},
        {116, "cd\\" + std::string(22, ' ')},
        {141, "Y"},
        {142, "The Main Menu" + std::string(27, ' ')},
        {182, "Pick one" + std::string(22, ' ')},
        {212, "\\BRINDLE" + std::string(17, ' ')},
        {237, "C"},
    };
    // Holds the end of the fields checked so far. Each offset must equal it and the last must
    // reach 238, so the table can have neither a gap nor an overlap: 0 + 15 gives 15, 15 + 5 gives
    // 20, and so on.
    std::size_t covered = 0;
    for (const Field& field : fields) {
        EXPECT_EQ(field.offset, covered) << "fields must lie back to back";
        EXPECT_EQ(bytes.substr(field.offset, field.expected.size()), field.expected)
            << "at offset " << field.offset;
        covered = field.offset + field.expected.size();
    }
    EXPECT_EQ(covered, 238u);
}

TEST(ConfigurationRecordLayout, DecodeTakesEveryFieldFromItsOffset) {
    // Blank passwords decode to empty texts, "  Main Menu" loses its leading blanks too, and the
    // home directory and drive are upper-cased.
    const ConfigurationValues values = decodeConfiguration(recordOf(installedRecord()));
    EXPECT_EQ(values, (ConfigurationValues{.ProductName = "Brindlemoore",
                                           .FormatVersion = "1.00",
                                           .LastSaved = "01-02-1995",
                                           .ExitPassword = "",
                                           .ConfigPassword = "",
                                           .StartupPassword = "",
                                           .Background = 1,
                                           .Foreground1 = 15,
                                           .Foreground2 = 7,
                                           .Foreground3 = 7,
                                           .ExitCommand = "cd\\",
                                           .ShowDateTime = "Y",
                                           .MenuTitle = "Main Menu",
                                           .MenuGreeting = "Choose one",
                                           .HomeDirectory = "\\BRINDLE",
                                           .HomeDrive = "C"}));
    EXPECT_TRUE(values.clockShown());
}

TEST(ConfigurationReading, PasswordsAndCommandsAreUpperCasedDisplayTextsKeepTheirCase) {
    std::string bytes = installedRecord();
    bytes.replace(63, 15, padded(" secret", 15));
    // The literal is split because a hex escape takes in every hex digit that follows, and the "a"
    // of "ase" is one. The expected text below is split for the same reason.
    bytes.replace(78, 15,
                  padded("Mixed\x84"
                         "ase",
                         15));  // accented letters stay as they are
    bytes.replace(93, 15, padded("abc xyz", 15));
    bytes.replace(142, 40, padded("   lower Title  ", 40));
    const ConfigurationValues values = decodeConfiguration(recordOf(bytes));
    EXPECT_EQ(values.ExitPassword, "SECRET");
    EXPECT_EQ(values.ConfigPassword,
              "MIXED\x84"
              "ASE");
    EXPECT_EQ(values.StartupPassword, "ABC XYZ");
    EXPECT_EQ(values.MenuTitle, "lower Title");
}

TEST(ConfigurationReading, FormatVersionIsTrimmedAndUpperCasedBeforeTheCheck) {
    struct Case {
        std::string stored;
        bool accepted;
    };
    // Only spaces are trimmed, not zero bytes: " 1.00" passes, but "1.00" followed by a zero byte
    // is five characters that differ from "1.00" and is refused.
    const Case cases[] = {
        {"1.00 ", true},
        {" 1.00", true},
        {"1.00", true},
        {"1.0  ", false},
        {"     ", false},
        {"2.00 ", false},
        {"1,00 ", false},
        {std::string(5, '\0'), false},
        {std::string("1.00\0", 5), false},
    };
    for (const Case& c : cases) {
        std::string bytes = installedRecord();
        bytes.replace(15, 5, padded(c.stored, 5));
        if (c.accepted) {
            EXPECT_EQ(decodeConfiguration(recordOf(bytes)).FormatVersion, "1.00") << c.stored;
        } else {
            EXPECT_THROW(decodeConfiguration(recordOf(bytes)), FormatVersionError) << c.stored;
        }
    }
}

TEST(ConfigurationReading, ColoursAreSignedSixteenBitLittleEndian) {
    std::string bytes = installedRecord();
    // The pairs read as 0xFFFF, 0x8000, 0x7FFF and 0x1234, which covers -1 and both ends of the
    // signed range.
    bytes.replace(108, 8, std::string("\xff\xff\x00\x80\xff\x7f\x34\x12", 8));
    const ConfigurationValues values = decodeConfiguration(recordOf(bytes));
    EXPECT_EQ(values.Background, -1);
    EXPECT_EQ(values.Foreground1, -32768);
    EXPECT_EQ(values.Foreground2, 32767);
    EXPECT_EQ(values.Foreground3, 0x1234);
}

TEST(ConfigurationWriting, ColoursRoundHalvesToEvenAndStayInSixteenBits) {
    struct Case {
        double held;
        std::int16_t written;
    };
    // Halves go to the even neighbour, so 6.5 gives 6 but 7.5 gives 8. Values beyond the range
    // stop at its ends: 32767.5 would round to 32768 and is held at 32767. NaN, which has no
    // nearest integer, is written as 0.
    const Case cases[] = {
        {6.5, 6},
        {7.5, 8},
        {7.4, 7},
        {-1.5, -2},
        {-2.5, -2},
        {15, 15},
        {1e9, 32767},
        {-1e9, -32768},
        {32767.5, 32767},
        {-32768.5, -32768},
        {std::numeric_limits<double>::infinity(), 32767},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        ConfigurationValues values = sampleValues();
        values.Background = c.held;
        const ConfigurationRecord record = EncodeConfiguration(values, "01-01-2000");
        // The high byte is shifted above the low one, and the cast to sixteen signed bits restores
        // the sign: fe ff gives 0xFFFE, which is -2.
        const auto written = static_cast<std::int16_t>(record[108] | (record[109] << 8));
        EXPECT_EQ(written, c.written) << "held " << c.held;
    }
}

TEST(ConfigurationWriting, TextsAreCutOrPaddedAndKeptAsHeld) {
    ConfigurationValues values = sampleValues();
    // At 45 characters the title is five too long for its field. The "P" of the greeting at offset
    // 182 shows that the excess did not spill over.
    values.MenuTitle = std::string(40, 'T') + "LONG!";
    // Twenty characters are cut to fifteen and keep their lower case; upper-casing passwords
    // happens on reading, not on writing.
    values.ExitPassword = "lower case pass word";
    values.LastSaved = "ignored";
    const std::string bytes = textOf(EncodeConfiguration(values, "12-31-1999"));
    EXPECT_EQ(bytes.substr(142, 40), std::string(40, 'T'));
    EXPECT_EQ(bytes.substr(182, 1), "P");
    EXPECT_EQ(bytes.substr(63, 15), "lower case pass");
    EXPECT_EQ(bytes.substr(53, 10), "12-31-1999");
    EXPECT_EQ(bytes.substr(141, 1), "Y");
}

TEST(ConfigurationWriting, ReservedBytesAreSpacesWhateverTheyHeld) {
    std::string bytes = installedRecord();
    // Fills the reserved area with something other than spaces, to show that decoding does not
    // carry it over into the next write.
    bytes.replace(20, 33, std::string(33, '\xaa'));
    const ConfigurationValues values = decodeConfiguration(recordOf(bytes));
    const std::string written = textOf(EncodeConfiguration(values, "01-02-1995"));
    EXPECT_EQ(written.substr(20, 33), std::string(33, ' '));
}

// LoadConfiguration is given no path, so these tests place the file by its bare name in the
// current folder.
class ConfigurationFile : public testing::InTemporaryDirectory {};

TEST_F(ConfigurationFile, LoadFindsTheFileInAnyCase) {
    putFile("menu.cfg", installedRecord());
    EXPECT_EQ(LoadConfiguration().MenuTitle, "Main Menu");
}

TEST_F(ConfigurationFile, LoadOfMissingFileIsADosError) {
    // A try block is used instead of EXPECT_THROW because the message is checked as well. FAIL
    // leaves the test if nothing was thrown.
    try {
        LoadConfiguration();
        FAIL() << "no error";
    } catch (const DosError& error) {
        EXPECT_STREQ(error.what(), "File not found");
    }
}

TEST_F(ConfigurationFile, ShortFileReadsItsMissingBytesAsZeros) {
    // Twenty bytes are the shortest prefix that holds the complete version field, so the check
    // passes and everything after it is read as zeros.
    putFile("MENU.CFG", installedRecord().substr(0, 20));
    const ConfigurationValues values = LoadConfiguration();
    EXPECT_EQ(values.ProductName, "Brindlemoore");
    EXPECT_EQ(values.ExitPassword, std::string(15, '\0'));  // not empty: no spaces
    EXPECT_EQ(values.MenuTitle, std::string(40, '\0'));
    EXPECT_EQ(values.Background, 0);
    EXPECT_EQ(values.Foreground3, 0);
    EXPECT_FALSE(values.clockShown());
}

TEST_F(ConfigurationFile, FileTooShortForTheVersionIsAVersionError) {
    // With 19 bytes the version reads "1.00" plus a zero byte, which is not trimmed and so does
    // not match; the shorter lengths leave the whole field zero.
    for (std::size_t length : {0u, 1u, 15u, 19u}) {
        putFile("MENU.CFG", installedRecord().substr(0, length));
        EXPECT_THROW(LoadConfiguration(), FormatVersionError) << length << " bytes";
    }
}

TEST_F(ConfigurationFile, OnlyTheFirst238BytesOfALongerFileCount) {
    putFile("MENU.CFG", installedRecord() + "trailing garbage");
    const ConfigurationValues values = LoadConfiguration();
    EXPECT_EQ(values.HomeDrive, "C");
    EXPECT_EQ(textOf(EncodeConfiguration(values, values.LastSaved)).size(), 238u);
}

TEST_F(ConfigurationFile, WrittenRecordLoadsAsTheNormalisedValues) {
    ConfigurationValues values = sampleValues();
    // Of these 45 characters the field keeps the first 40, two blanks and 38 letters. Loading
    // trims the blanks, so encoding again puts the 38 letters first and the two blanks behind
    // them.
    values.MenuTitle = "  " + std::string(43, 'x');
    const ConfigurationRecord record = EncodeConfiguration(values, "05-06-2007");
    putFile("MENU.CFG", textOf(record));
    const ConfigurationValues loaded = LoadConfiguration();
    EXPECT_EQ(loaded.ExitPassword, "EXIT");
    EXPECT_EQ(loaded.ConfigPassword, "CONF");
    EXPECT_EQ(loaded.MenuTitle, std::string(38, 'x'));
    EXPECT_EQ(loaded.Foreground2, -2);
    EXPECT_EQ(loaded.Foreground3, 300);
    EXPECT_EQ(loaded.LastSaved, "05-06-2007");
    EXPECT_EQ(textOf(EncodeConfiguration(loaded, "05-06-2007")).substr(142, 40),
              std::string(38, 'x') + "  ");
}

TEST_F(ConfigurationFile, RandomFilesLoadOrFailWithAVersionError) {
    // The fixed seed gives the same files on every run, so a failing round can be repeated.
    std::mt19937 random(1234);
    for (int round = 0; round < 200; ++round) {
        // Lengths from 0 to 299 cover empty files as well as ones shorter and longer than a
        // record.
        std::string bytes(random() % 300, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        // Without the 20-byte condition the replacement could lengthen the text, or throw if it
        // had fewer than 15 bytes.
        const bool versionStored = round % 2 == 0 && bytes.size() >= 20;
        if (versionStored) bytes.replace(15, 5, "1.00 ");
        putFile("MENU.CFG", bytes);
        try {
            const ConfigurationValues values = LoadConfiguration();
            EXPECT_EQ(values.FormatVersion, "1.00");
            EXPECT_LE(values.MenuTitle.size(), 40u);
            EXPECT_LE(values.HomeDrive.size(), 1u);
            EXPECT_GE(values.Background, -32768);
            EXPECT_LE(values.Background, 32767);
        } catch (const FormatVersionError&) {
            // A version error is acceptable only where no valid version was stored. Any other
            // exception is not caught here and fails the test.
            EXPECT_FALSE(versionStored) << "round " << round;
        }
    }
}

}  // namespace
}  // namespace brindle
