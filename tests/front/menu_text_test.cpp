// brindlemoore --export, --check and --import: the menus of drive C: as a TOML document and
// back, byte for byte; broken documents refused line by line with the files left alone; the
// drive lock; a C: without an installation; the document's file mode.
#include "front/menu_text.hpp"

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "front/menu_document.hpp"
#include "platform/session_lock.hpp"
#include "shared/configuration.hpp"
#include "shared/launcher_contract.hpp"
#include "shared/selection.hpp"
#include "tests/support/foreign_session.hpp"
#include "tests/support/scoped_environment.hpp"
#include "tests/support/test_support.hpp"

namespace brindle {
namespace {

namespace fs = std::filesystem;
using testing::crlf;
using testing::fileBytes;
using testing::putFile;

const std::string SmallMenu = R"(format = 1

[settings]
product_name = "Brindlemoore"
format_version = "1.00"
menu_title = "Kiosk"
menu_greeting = "Please Enter Your Selection"
background = 1
foreground1 = 15
foreground2 = 7
foreground3 = 7
exit_command = 'cd\'
home_drive = "C"
home_directory = '\BRINDLE'
show_date_time = "Y"

[selection.A]
description = "Processes"
drive = "z"
directory = 'usr\bin'
command = "top -d 5"

[selection.B]
description = "Tools"

[selection.B.entry.A]
description = "Uptime"
drive = "z"
directory = '\usr\bin'
command = "uptime"
)";

// Every byte of the code page but the ones that make a text blank or end it: glyphs, control
// bytes, NUL and the no-break space.
std::string unusualBytes(std::size_t from, std::size_t count) {
    std::string bytes;
    // The byte values wrap round at 256 and a blank becomes a tilde. From 0x01, 40 bytes run to
    // 0x28 with 0x20 replaced; from 0xB0, 25 bytes run to 0xC8 and nothing is replaced.
    for (std::size_t index = 0; index < count; ++index) {
        const auto byte = static_cast<char>((from + index) % 256);
        bytes += byte == ' ' ? '~' : byte;
    }
    return bytes;
}

SelectionRecord record(char letter, const std::string& description, const std::string& drive,
                       const std::string& directory, const std::string& command,
                       const std::string& password) {
    // Starting from a blank record gives whatever the calls below do not set its empty form, so
    // the result can be compared with a stored record byte by byte.
    SelectionRecord selection = blankSelection(letter);
    setFieldText(selection, SelectionField::Description, description);
    setFieldText(selection, SelectionField::Drive, drive);
    setFieldText(selection, SelectionField::Directory, directory);
    setFieldText(selection, SelectionField::FileName, command);
    setFieldText(selection, SelectionField::Password, password);
    return selection;
}

std::string bytesOf(const SelectionRecord& selection) {
    return std::string(selection.bytes.begin(), selection.bytes.end());
}

// Drives C: and Z: are folders in the temporary directory, made known to the code through
// environment variables. The helpers that run a command return its status and leave what it said
// in messages_, so a test has to look at messages_ before its next call.
class MenuText : public testing::InTemporaryDirectory {
  protected:
    MenuText() {
        // The machine's settings and template stay out of every test.
        environment_.set("BRINDLE_CONFIG", "");
        environment_.set("BRINDLE_TEMPLATE", "");
        environment_.unset("COMSPEC");
        environment_.unset("BRINDLE_WAIT");
        useDriveC("C");
        fs::create_directories(directory_.path() / "Z");
        environment_.set("BRINDLE_DRIVE_Z", (directory_.path() / "Z").string());
    }

    // Points C: at another folder for the calls that follow. The earlier folder stays as it is,
    // which lets a test export from one drive and import into an empty second one.
    void useDriveC(const std::string& name) {
        driveC_ = directory_.path() / name;
        fs::create_directories(driveC_);
        environment_.set("BRINDLE_DRIVE_C", driveC_.string());
    }

    // The drive table is read from the environment at each call, so a useDriveC in the middle of a
    // test takes effect with the next command.
    front_door::Places places() const {
        return {DriveTable::fromEnvironment(), fs::path(BRINDLE_BIN_DIR), false, {}};
    }
    fs::path installation() const { return driveC_ / "BRINDLE"; }

    std::string document(const std::string& name, const std::string& text) {
        const fs::path path = directory_.path() / name;
        putFile(path, text);
        return path.string();
    }

    // The messages are emptied first, so after a check and an import in turn each one's own lines
    // can be compared.
    int importing(const std::string& file) {
        messages_.str("");
        return front_door::importMenu(places(), file, messages_);
    }
    int checking(const std::string& file) {
        messages_.str("");
        return front_door::checkMenu(file, messages_);
    }
    // An empty name and "-" both send the document to output_; a path writes it to that file.
    int exporting(const std::string& file) {
        messages_.str("");
        output_.str("");
        return front_door::exportMenu(places().drives, file, output_, messages_);
    }

    // Every data file of the installation with its bytes.
    std::map<std::string, std::string> dataFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(installation())) {
            const std::string name = entry.path().filename().string();
            const bool data =
                name.rfind("MENU.", 0) == 0 || name.rfind("SUBMENU.", 0) == 0 || name == "M.BAT";
            // MENU.EXE has the prefix of the data files too and is taken out by name.
            if (data && name != "MENU.EXE") files[name] = fileBytes(entry.path());
        }
        // The M.BAT in the root of the drive gets its full path as key; under the bare name it
        // would overwrite the entry of the one in the installation.
        if (fs::exists(driveC_ / "M.BAT")) files["C:\\M.BAT"] = fileBytes(driveC_ / "M.BAT");
        return files;
    }

    // Returns nothing because ASSERT_EQ can only stand in a void function. The import makes the
    // installation where the drive has none, so this one call is enough on an empty C:.
    void installSmallMenu() {
        ASSERT_EQ(importing(document("small.toml", SmallMenu)), 0) << messages_.str();
    }

    testing::ScopedEnvironment environment_;
    fs::path driveC_;
    std::ostringstream messages_, output_;
};

// The data files as an older save left them (upper-cased fields), every field at its limit,
// with glyphs, control bytes, quotes, "=", "#", brackets, backslashes and passwords.
void writeCrowdedInstallation(const fs::path& folder) {
    // MENU.CFG, MENU.MNU and SUBMENU.B are overwritten here. The other files stay as the earlier
    // installation left them, and the folder has to exist already.
    ConfigurationValues values;
    values.ProductName = "Brindle \"Moore\"";         // 15
    values.FormatVersion = "1.00 ";                   // 5, a trailing blank
    values.ExitPassword = "EXIT=PASS#WORD!";          // 15
    values.ConfigPassword = " LEADING'QUOTE'";        // 15, a leading blank
    values.StartupPassword = unusualBytes(0x80, 15);  // glyphs
    // 15 and 31 are the highest values the menu accepts for these two keys. foreground3 gets the
    // lowest 16-bit number, and the round trip needs it to pass the check, so it is not held to
    // the 0 to 31 of foreground1.
    values.Background = 15;
    values.Foreground1 = 31;
    values.Foreground2 = 0;
    values.Foreground3 = -32768;
    // Of these 27 characters the first 25 end in 'O, so the stored text has an opening quote
    // without its closing one, and the document has to carry that inside its own quoting.
    values.ExitCommand = "CD\\ & ECHO [DONE] #1 = 'OK'";  // cut to 25
    values.ShowDateTime = "N";
    values.MenuTitle = unusualBytes(0x01, 40);                 // control bytes and glyphs
    values.MenuGreeting = "[Selection] = \"#1\" \\ 'two'   ";  // 30
    values.HomeDirectory = "\\BRINDLE\\A LONG\\FOLDER\\NAME";  // 25
    values.HomeDrive = "C";
    const ConfigurationRecord configuration = EncodeConfiguration(values, "01-02-1993");
    putFile(folder / "MENU.CFG", std::string(configuration.begin(), configuration.end()));

    std::string mainMenu;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        SelectionRecord selection = blankSelection(letter);
        if (letter == 'A') {
            // The texts fill their fields: 25 characters of description, 9 plus 31 for a directory
            // of 40, 25 of command and 15 of password.
            selection = record('A', "Processes = \"top\" [#1] \\x", "Z",
                               "\\USR\\BIN\\" + std::string(31, 'X'), "TOP -D 5 # 'QUOTED' [ARG]",
                               "PASS'WORD\"=#[]\\");
        } else if (letter == 'B') {
            // This selection has no drive, directory or command of its own; its entries go to
            // SUBMENU.B below.
            selection = record('B', unusualBytes(0xB0, 25), "", "", "", "SUB PASSWORD");
        } else if (letter == 'D') {
            // C stays blank, so the menu itself would stop showing selections after B. The export
            // has to carry D all the same, or its record would be lost on the way back.
            selection = record('D', "After a gap", "C", "\\", "DIR", "");
        }
        mainMenu += bytesOf(selection);
    }
    putFile(folder / "MENU.MNU", mainMenu);

    std::string submenu;
    for (char letter = 'A'; letter <= 'L'; ++letter) {
        const std::string tag(1, letter);
        // Entry A has the lower-case drive z, which must come back unchanged because a submenu's
        // drives are not upper-cased. The NUL in the command is added as a string of one
        // character, since a plain literal with a NUL inside would end there.
        SelectionRecord entry =
            record(letter, "Entry " + tag + std::string(18, '=') + "#", tag == "A" ? "z" : tag,
                   "\\dir '" + tag + "' [" + std::string(1, char(0xFF)) + "]",
                   "run " + tag + std::string(1, '\0') + " \"x\" " + unusualBytes(0x10, 10), "");
        submenu += bytesOf(entry);
    }
    putFile(folder / "SUBMENU.B", submenu);
}

TEST_F(MenuText, ExportThenImportIntoAnEmptyDriveGivesTheFilesByteForByte) {
    // The small import supplies the folder and the files that the crowded ones do not cover, such
    // as the batch files and the other submenus.
    installSmallMenu();
    writeCrowdedInstallation(installation());
    const std::map<std::string, std::string> before = dataFiles();
    const std::string exported = (directory_.path() / "menu.toml").string();
    ASSERT_EQ(exporting(exported), 0) << messages_.str();
    EXPECT_EQ(messages_.str(), "");
    ASSERT_EQ(checking(exported), 0) << messages_.str();

    useDriveC("C2");
    ASSERT_EQ(importing(exported), 0) << messages_.str();
    const std::map<std::string, std::string> after = dataFiles();
    for (const auto& [name, bytes] : before) {
        // The batch files in `before` still carry the exit command of the small menu, while the
        // import writes new ones from the crowded values. MENU.BAK is the record from before the
        // last save and no part of the exported menu.
        if (name == "MENU.BAK" || name == "M.BAT" || name == "C:\\M.BAT") continue;
        ASSERT_TRUE(after.count(name)) << name;
        if (name == "MENU.CFG") {
            // All but the date of the last save, which the import sets as a save does.
            EXPECT_EQ(after.at(name).substr(0, 53), bytes.substr(0, 53));
            // The date takes the ten bytes 53 to 62, so the comparison goes on at 63.
            EXPECT_EQ(after.at(name).substr(63), bytes.substr(63));
        } else {
            EXPECT_EQ(after.at(name), bytes) << name;
        }
    }
    // Exported again, the document is the same.
    const std::string first = fileBytes(exported);
    // This export reads the second drive, whose save date is not the 01-02-1993 of the first.
    // Equal documents therefore also mean that the date is not written into them.
    ASSERT_EQ(exporting(""), 0);
    EXPECT_EQ(output_.str(), first);
}

TEST_F(MenuText, TheDocumentShowsTextsAsTheyAreStoredAndLeavesOutBlankFields) {
    installSmallMenu();
    ASSERT_EQ(exporting("-"), 0) << messages_.str();
    const std::string text = output_.str();
    // The heading takes 20 characters with its line end and "format = 1" takes ten, which makes
    // the 30.
    EXPECT_EQ(text.substr(0, 30), "# Brindlemoore menu\nformat = 1");
    // A main-menu drive is stored upper-cased and a directory gets its backslash, as the
    // editor stores them; a submenu entry keeps its drive as typed.
    EXPECT_NE(text.find("[selection.A]\ndescription = \"Processes\"\ndrive = \"Z\"\n"
                        "directory = '\\usr\\bin'\ncommand = \"top -d 5\"\n\n[selection.B]\n"
                        "description = \"Tools\"\n\n[selection.B.entry.A]\n"
                        "description = \"Uptime\"\ndrive = \"z\"\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("exit_command = 'cd\\'\n"), std::string::npos);
    // A blank exit password is written out in the settings, while selection A above goes from its
    // command straight to the next table without a password line.
    EXPECT_NE(text.find("exit_password = \"\"\n"), std::string::npos);
    // "exit_" is five characters long, so the first "password = " in the text is the tail of this
    // key and no password line stands before it.
    EXPECT_EQ(text.find("password = "), text.find("exit_password = ") + 5);
    EXPECT_EQ(text.find("[selection.C"), std::string::npos);

    // NUL, control bytes, 0x7F and 0xFF as the escape and the glyphs of the code page.
    SelectionRecord selection =
        record('A', std::string("a\0\x01\x7F\xFF", 5) + "b", "C", "\\", "x", "");
    std::string mainMenu = fileBytes(installation() / "MENU.MNU");
    // One record is exchanged for another of the same size, so the selections behind it stay at
    // their places in the file.
    mainMenu.replace(0, SelectionRecordSize, bytesOf(selection));
    putFile(installation() / "MENU.MNU", mainMenu);
    ASSERT_EQ(exporting(""), 0);
    // The NUL is written as an escape because TOML allows no raw one. 0x01 becomes U+263A, 0x7F
    // becomes U+2302 and 0xFF becomes U+00A0, each as a character of its own.
    EXPECT_NE(output_.str().find("description = \"a\\u0000\u263A\u2302\u00A0b\"\n"),
              std::string::npos)
        << output_.str();
}

TEST_F(MenuText, ShortAndLengthenedFilesComeBackComplete) {
    installSmallMenu();
    const std::string mainMenu = fileBytes(installation() / "MENU.MNU");
    // Three whole records and 50 bytes of the fourth remain. The records cut off were blank, so an
    // import that fills the file up again arrives at the old bytes.
    putFile(installation() / "MENU.MNU", mainMenu.substr(0, 3 * SelectionRecordSize + 50));
    const std::string submenu = fileBytes(installation() / "SUBMENU.B");
    // Two surplus records, copies of A and B, follow the twelfth; they must be gone after the
    // import.
    putFile(installation() / "SUBMENU.B", submenu + submenu.substr(0, 2 * SelectionRecordSize));
    fs::remove(installation() / "SUBMENU.C");
    const std::string exported = (directory_.path() / "menu.toml").string();
    ASSERT_EQ(exporting(exported), 0) << messages_.str();

    useDriveC("C2");
    ASSERT_EQ(importing(exported), 0) << messages_.str();
    EXPECT_EQ(fileBytes(installation() / "MENU.MNU"), mainMenu);
    EXPECT_EQ(fileBytes(installation() / "SUBMENU.B"), submenu);
    // The submenu whose file was missing comes back as the blank one that SUBMENU.VSP holds.
    EXPECT_EQ(fileBytes(installation() / "SUBMENU.C"), fileBytes(installation() / "SUBMENU.VSP"));
}

// One change to SmallMenu and the message it must cause. Only the first occurrence of `from` is
// replaced. `error` starts with the line number, because the test puts the document's path and a
// colon before it.
struct BrokenDocument {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    std::string name;
    std::string from;  // a line of SmallMenu, replaced by `to`
    std::string to;
    std::string error;  // the whole line said
};

class BrokenDocuments : public MenuText, public ::testing::WithParamInterface<BrokenDocument> {};

TEST_P(BrokenDocuments, AreRefusedWithTheLineAndLeaveTheFilesAsTheyWere) {
    installSmallMenu();
    const std::map<std::string, std::string> before = dataFiles();
    const BrokenDocument& broken = GetParam();
    std::string text = SmallMenu;
    const std::size_t at = text.find(broken.from);
    // Stops a row whose `from` does not occur in SmallMenu; replace would throw at npos.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, broken.from.size(), broken.to);
    const std::string file = document("kiosk.toml", text);

    // Check and import are held to the same status and the same single line, and the snapshot is
    // compared after both have run.
    EXPECT_EQ(checking(file), 1);
    EXPECT_EQ(messages_.str(), file + ":" + broken.error + "\n");
    EXPECT_EQ(importing(file), 1);
    EXPECT_EQ(messages_.str(), file + ":" + broken.error + "\n");
    EXPECT_EQ(dataFiles(), before);
}

INSTANTIATE_TEST_SUITE_P(
    MenuText, BrokenDocuments,
    ::testing::Values(
        BrokenDocument{"TooLong", "description = \"Tools\"",
                       "description = \"Tools for the kiosk, thirty-one\"",
                       "24: [selection.B] description is 31 characters; at most 25"},
        BrokenDocument{"WrongType", "background = 1", "background = \"1\"",
                       "8: [settings] background is a text; a whole number is wanted"},
        BrokenDocument{"BadSelectionLetter", "[selection.B]\n", "[selection.b]\n",
                       "23: [selection] selection b: the selections are A to Z, one upper-case "
                       "letter"},
        BrokenDocument{"BadEntryLetter", "[selection.B.entry.A]", "[selection.B.entry.M]",
                       "26: [selection.B.entry] entry M: the entries are A to L, one upper-case "
                       "letter"},
        BrokenDocument{"UnknownKey", "command = \"uptime\"", "comand = \"uptime\"",
                       "30: [selection.B.entry.A] comand is no key here; the keys are "
                       "description, drive, directory, command, password, letter"},
        BrokenDocument{"DuplicateSelection", "[selection.B.entry.A]", "[selection.A]",
                       "26: Error while parsing table header: cannot redefine existing table "
                       "'selection.A'"},
        BrokenDocument{"BrokenToml", "menu_title = \"Kiosk\"", "menu_title = \"Kiosk",
                       "6: Error while parsing string: unescaped control characters other than TAB "
                       "(U+0009) are "
                       "explicitly prohibited"},
        BrokenDocument{"NoCodePage437Character", "\"Uptime\"", "\"Up\u2603time\"",
                       "27: [selection.B.entry.A] description holds U+2603 \u2603, which code "
                       "page 437 has not"},
        BrokenDocument{"ColourTheMenuCannotShow", "foreground1 = 15", "foreground1 = 99",
                       "9: [settings] foreground1 99: the menu accepts 0 to 31 (else fatal "
                       "error #01)"},
        BrokenDocument{"FormatVersion", "format_version = \"1.00\"", "format_version = \"1.0\"",
                       "5: [settings] format_version \"1.0\": the menu accepts only 1.00 (else "
                       "fatal error #02)"},
        BrokenDocument{"EmptyMainMenu", "description = \"Processes\"", "description = \"\"",
                       "18: [selection.A] selection A has no description: the menu shows the "
                       "selections from A up to the first without one, and stops on an empty "
                       "main menu (fatal error #03)"},
        BrokenDocument{"LaterFormat", "format = 1", "format = 2",
                       "1: format 2: this brindlemoore reads format 1"}),
    [](const ::testing::TestParamInfo<BrokenDocument>& info) { return info.param.name; });

TEST_F(MenuText, ImportIntoAnInstallationSavesAsTheEditorDoes) {
    installSmallMenu();
    // Read before the second import, because that save puts this record into MENU.BAK and writes a
    // new MENU.CFG.
    const std::string oldConfiguration = fileBytes(installation() / "MENU.CFG");
    std::string changed = SmallMenu;
    // The text replaced is 20 characters long: 15 up to the opening quote and five for the quoted
    // command.
    changed.replace(changed.find("exit_command = 'cd\\'"), 20, "exit_command = 'cd\\kiosk'");
    ASSERT_EQ(importing(document("changed.toml", changed)), 0) << messages_.str();
    EXPECT_EQ(fileBytes(installation() / "MENU.BAK"), oldConfiguration);
    // The last line is the new exit command, and both copies of M.BAT have to carry it.
    const std::string batch = crlf({"echo off", "cls", "C:", "CD\\BRINDLE", "m.com", "cd\\kiosk"});
    EXPECT_EQ(fileBytes(installation() / "M.BAT"), batch);
    EXPECT_EQ(fileBytes(driveC_ / "M.BAT"), batch);
    // The word struct is needed because stat is also the name of the function called below. The
    // mask 0777 leaves out the bits for the file's type.
    struct stat info {};
    ASSERT_EQ(::stat((installation() / "MENU.CFG").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((installation() / "MENU.MNU").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(MenuText, ImportIntoADriveWithoutAnInstallationMakesOneFirst) {
    // The fixture's C: is an empty folder at this point, so this one call has to install and then
    // save.
    ASSERT_EQ(importing(document("small.toml", SmallMenu)), 0) << messages_.str();
    EXPECT_TRUE(front_door::isInstalled(places().drives));
    EXPECT_TRUE(fs::is_regular_file(installation() / "MENU.EXE"));
    EXPECT_TRUE(fs::is_regular_file(driveC_ / "COMMAND.COM"));
    EXPECT_EQ(fileBytes(installation() / "MENU.BAT"), crlf(contract::startBatchLines()));
    EXPECT_EQ(fileBytes(driveC_ / "MENU.BAT"), crlf(contract::startBatchLines()));
    std::string blankSubmenu;
    for (char letter = 'A'; letter <= 'L'; ++letter)
        blankSubmenu += bytesOf(blankSelection(letter));
    EXPECT_EQ(fileBytes(installation() / "SUBMENU.VSP"), blankSubmenu);
    EXPECT_EQ(fileBytes(installation() / "SUBMENU.C"), blankSubmenu);
    // The installer's record is kept as the one before this save.
    EXPECT_EQ(fileBytes(installation() / "MENU.BAK").substr(142, 24), "Welcome To The Main Menu");
    const std::string mainMenu = fileBytes(installation() / "MENU.MNU");
    EXPECT_EQ(mainMenu.substr(0, SelectionRecordSize),
              bytesOf(record('A', "Processes", "Z", "\\usr\\bin", "top -d 5", "")));
    // SUBMENU.B belongs to selection B. Its entry keeps the drive z, while the same letter in the
    // main menu was stored as Z.
    EXPECT_EQ(fileBytes(installation() / "SUBMENU.B").substr(0, SelectionRecordSize),
              bytesOf(record('A', "Uptime", "z", "\\usr\\bin", "uptime", "")));
    EXPECT_EQ(fileBytes(installation() / "MENU.CFG").substr(142, 5), "Kiosk");
}

TEST_F(MenuText, ImportWhileAnotherSessionHoldsTheDriveChangesNothing) {
    installSmallMenu();
    const std::map<std::string, std::string> before = dataFiles();
    std::string changed = SmallMenu;
    // The first "Kiosk" is the menu title, so the title in MENU.CFG later tells whether this
    // import went through.
    changed.replace(changed.find("Kiosk"), 5, "Other");
    const std::string file = document("changed.toml", changed);
    testing::ForeignSession other(installation());
    EXPECT_EQ(importing(file), 1);
    // rfind from position 0 tests the start of the message only, up to the process number of the
    // other session.
    EXPECT_EQ(messages_.str().rfind("Brindlemoore is already running on this drive C: (process " +
                                        std::to_string(other.pid()),
                                    0),
              0u)
        << messages_.str();
    EXPECT_EQ(dataFiles(), before);
    other.end();
    // The same document goes in once the other session has ended, so it was the lock that held it
    // back and not its contents.
    EXPECT_EQ(importing(file), 0) << messages_.str();
    EXPECT_EQ(fileBytes(installation() / "MENU.CFG").substr(142, 5), "Other");
}

TEST_F(MenuText, ExportReplacesAnExistingFileWithOneForItsOwnerOnly) {
    installSmallMenu();
    const fs::path file = directory_.path() / "menu.toml";
    putFile(file, "old\n");
    // The old file is readable by everyone, so a mode of 0600 afterwards cannot be left over from
    // it. The document holds the menu's passwords as plain text.
    fs::permissions(file, fs::perms(0644));
    ASSERT_EQ(exporting(file.string()), 0) << messages_.str();
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(exporting("-"), 0);
    EXPECT_EQ(fileBytes(file), output_.str());
}

TEST_F(MenuText, ExportOfADriveWithoutAnInstallationSaysSo) {
    // Only the folder of C: exists here, without MENU.CFG or MENU.BAT, and the export has to stop
    // before it writes anything to output_.
    EXPECT_EQ(exporting("-"), 1);
    EXPECT_EQ(output_.str(), "");
    EXPECT_EQ(messages_.str(),
              "brindlemoore: drive C: holds no installation (C:\\BRINDLE\\MENU.CFG or "
              "C:\\MENU.BAT is missing); run brindlemoore to install, or import a menu with "
              "brindlemoore --import FILE\n");
}

TEST_F(MenuText, ExportRefusesFilesTheMenuWouldRefuse) {
    installSmallMenu();
    std::string configuration = fileBytes(installation() / "MENU.CFG");
    // This one byte takes the stored background from 1 to 16, one above the highest value
    // accepted.
    configuration[108] = 16;  // Background
    putFile(installation() / "MENU.CFG", configuration);
    EXPECT_EQ(exporting("-"), 1);
    EXPECT_EQ(output_.str(), "");
    EXPECT_EQ(messages_.str(),
              "brindlemoore: C:\\BRINDLE\\MENU.CFG: background 16: the menu accepts 0 to 15 "
              "(else fatal error #01)\n");

    // What stops the menu's start-up is told as after a run of the menu.
    std::string mainMenu = fileBytes(installation() / "MENU.MNU");
    // Blanking A is enough although B keeps its description, since the menu ends at the first
    // selection without one. MENU.CFG still holds the background of 16, yet the empty menu is what
    // gets reported, so it comes before the colour.
    mainMenu.replace(0, SelectionRecordSize, bytesOf(blankSelection('A')));
    putFile(installation() / "MENU.MNU", mainMenu);
    EXPECT_EQ(exporting("-"), 1);
    EXPECT_EQ(output_.str(), "");
    EXPECT_EQ(messages_.str(),
              "brindlemoore: the menu is empty; add a selection with brindlemoore --configure\n");
}

TEST_F(MenuText, EachTextCommandGoesAloneWithItsOneFile) {
    const std::string file = document("small.toml", SmallMenu);
    // The refused cases lack a file, name two, join two text commands or add another option. A
    // lone --export without a file is not among them, because its file may be left out.
    const struct {
        std::set<std::string> options;
        std::vector<std::string> files;
        int status;
    } cases[] = {
        {{"--check"}, {}, UsageStatus},
        {{"--import"}, {}, UsageStatus},
        {{"--export"}, {"a.toml", "b.toml"}, UsageStatus},
        {{"--export", "--check"}, {file}, UsageStatus},
        {{"--check", "--configure"}, {file}, UsageStatus},
        {{"--check"}, {file}, 0},
    };
    for (const auto& c : cases) {
        std::ostringstream output, messages;
        const Invocation run{c.options, c.files};
        // The set is sorted, so a failure of --export with --check is shown under --check.
        EXPECT_EQ(front_door::runMenuText(run, places(), output, messages), c.status)
            << *c.options.begin() << " " << c.files.size();
        if (c.status == UsageStatus) {
            EXPECT_EQ(messages.str(),
                      "brindlemoore: --export [FILE], --check FILE and --import FILE go alone, "
                      "each with its one file (brindlemoore --help tells more)\n");
        }
    }
    // The import without a file must be refused before it makes an installation, and a check reads
    // the document without touching the drive.
    EXPECT_FALSE(fs::exists(installation()));
}

TEST_F(MenuText, AFileThatCannotBeReadIsOneLine) {
    EXPECT_EQ(checking((directory_.path() / "missing.toml").string()), 1);
    EXPECT_EQ(messages_.str(), "brindlemoore: cannot read " +
                                   (directory_.path() / "missing.toml").string() +
                                   ": File not found\n");
}

}  // namespace
}  // namespace brindle
