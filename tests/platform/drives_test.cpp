/*
 * Checks the mapping between DOS paths and host paths in both directions. hostPath and resolve
 * take a DOS path together with a current location, and locate goes from a host folder back to a
 * drive. Most tests share one table in which C: lies inside Z:, so they also show which drive is
 * chosen when two could serve. The last tests build the table from environment variables and check
 * the defaults.
 */
#include "platform/drives.hpp"

#include <filesystem>

#include "tests/support/scoped_environment.hpp"
#include "tests/support/test_support.hpp"

namespace brindle {
namespace {

namespace fs = std::filesystem;

// C: is the test's folder, holding BRINDLE\Sub and Util; Z: is the host root.
class Drives : public testing::InTemporaryDirectory {
  protected:
    Drives() {
        fs::create_directories("BRINDLE/Sub");
        fs::create_directories("Util");
        fs::create_directories("LONGDIRE");
        fs::create_directories("Utilities/Sub");
        // Resolves links in the temporary path, so that root_ matches the resolved path the system
        // reports for the current folder.
        root_ = fs::canonical(directory_.path()).string();
        table_.map('C', root_);
        // Mapped in lower case while the tests look it up as Z: too, so the table must treat both
        // letters as one drive.
        table_.map('z', "/");
    }
    std::string root_;
    DriveTable table_;
    const DosLocation inBrindle_{'C', "\\BRINDLE"};
};

struct PathCase {
    const char* dosPath;
    const char* hostBelowC;  // "" for the root
};

class DrivesHostPath : public Drives, public ::testing::WithParamInterface<PathCase> {};

TEST_P(DrivesHostPath, FindsTheComponentsWithoutRegardToCase) {
    std::string expected = root_;
    // No slash is added for the root itself, since the result must equal root_ exactly.
    if (*GetParam().hostBelowC) expected += std::string("/") + GetParam().hostBelowC;
    EXPECT_EQ(table_.hostPath(GetParam().dosPath, inBrindle_), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DrivesHostPath,
    ::testing::Values(PathCase{"C:\\brindle", "BRINDLE"},
                      PathCase{"c:\\BRINDLE\\SUB", "BRINDLE/Sub"}, PathCase{"sub", "BRINDLE/Sub"},
                      PathCase{".\\SuB\\.", "BRINDLE/Sub"}, PathCase{"..\\util", "Util"},
                      PathCase{"..", ""}, PathCase{"..\\..\\..\\UTIL", "Util"}, PathCase{"\\", ""},
                      PathCase{"C:", "BRINDLE"}, PathCase{"c:util", "BRINDLE/util"},
                      PathCase{"\\Util\\New\\File.Txt", "Util/New/File.Txt"},
                      PathCase{"C:/BRINDLE/sub", "BRINDLE/Sub"}));

TEST_F(Drives, OtherDriveFromItsRoot) {
    EXPECT_EQ(table_.hostPath("Z:\\usr", inBrindle_), "/usr");
    // Z: is not the current drive, so the relative path starts at its root, and ".." cannot climb
    // above that.
    EXPECT_EQ(table_.hostPath("z:..\\..", inBrindle_), "/");
}

TEST_F(Drives, UnmappedDriveIsInvalid) {
    try {
        table_.hostPath("D:\\X", inBrindle_);
        FAIL() << "D: is not mapped";
    } catch (const DosError& error) {
        EXPECT_STREQ(error.what(), "Invalid drive specification");
    }
    EXPECT_THROW(table_.resolve("q:", inBrindle_), DosError);
    EXPECT_FALSE(table_.hostRoot('D'));
    // tryHostPath reports the unmapped drive as no value where hostPath throws.
    EXPECT_EQ(table_.tryHostPath("D:\\X", inBrindle_), std::nullopt);
    EXPECT_EQ(table_.tryHostPath("sub", inBrindle_), root_ + "/BRINDLE/Sub");
}

TEST_F(Drives, ResolveGivesTheDosView) {
    struct Case {
        const char* path;
        char drive;
        const char* directory;
    };
    // Parts that exist take the 8.3 form of the host's name, so "\longdirectoryname" shows as
    // "\LONGDIRE". Parts that do not exist are upper-cased but not cut, as in "NOT THERE YET".
    for (const Case& c :
         {Case{"..\\util", 'C', "\\UTIL"}, Case{"..\\..\\..", 'C', "\\"},
          Case{"Sub\\x", 'C', "\\BRINDLE\\SUB\\X"}, Case{"z:\\Usr\\lib", 'Z', "\\USR\\LIB"},
          Case{"Z:", 'Z', "\\"},
          // An existing folder shows by its 8.3 name, however it was typed.
          Case{"\\longdirectoryname", 'C', "\\LONGDIRE"},
          Case{"\\Utilities\\sub", 'C', "\\UTILITIE\\SUB"},
          Case{"\\longdirectoryname\\not there yet", 'C', "\\LONGDIRE\\NOT THERE YET"}}) {
        DosLocation location = table_.resolve(c.path, inBrindle_);
        EXPECT_EQ(location.drive, c.drive) << c.path;
        EXPECT_EQ(location.directory, c.directory) << c.path;
    }
}

TEST_F(Drives, LocateFindsTheMostSpecificDrive) {
    // This folder lies under the roots of both C: and Z:. C: has the longer root and wins, so
    // adding the wide Z: mapping does not hide C:.
    DosLocation sub = table_.locate(root_ + "/BRINDLE/Sub");
    EXPECT_EQ(dosPathText(sub), "C:\\BRINDLE\\SUB");
    EXPECT_EQ(dosPathText(table_.locate(root_)), "C:\\");
    EXPECT_EQ(dosPathText(table_.locate(root_ + "/Util/")), "C:\\UTIL");
    EXPECT_EQ(dosPathText(table_.locate("/usr/lib")), "Z:\\USR\\LIB");
    EXPECT_EQ(dosPathText(table_.locate("/")), "Z:\\");
}

TEST_F(Drives, LocateOfARelativeFolder) {
    fs::current_path("BRINDLE");
    // The relative path is taken from the current folder and its ".." is worked out before a drive
    // is sought.
    EXPECT_EQ(dosPathText(table_.locate("Sub/..")), "C:\\BRINDLE");
}

TEST_F(Drives, FolderOutsideEveryDrive) {
    DriveTable onlyC;
    onlyC.map('C', root_ + "/BRINDLE");
    try {
        onlyC.locate(root_ + "/Util");
        FAIL() << "Util is on no drive";
    } catch (const OutsideDrivesError& error) {
        EXPECT_STREQ(error.what(), "Invalid directory");
        // The explanation must name the folder and the prefix of the variables that map drives,
        // while what() stays the short DOS text.
        EXPECT_NE(error.explanation().find(root_ + "/Util"), std::string::npos);
        EXPECT_NE(error.explanation().find("BRINDLE_DRIVE_"), std::string::npos);
    }
    // A folder whose name only starts like the drive's is not on it.
    fs::create_directory(root_ + "/BRINDLEX");
    EXPECT_THROW(onlyC.locate(root_ + "/BRINDLEX"), OutsideDrivesError);
    EXPECT_FALSE(onlyC.tryLocate(root_ + "/Util"));
    // C: begins at BRINDLE here, so Sub sits directly below its root.
    EXPECT_EQ(dosPathText(onlyC.tryLocate(root_ + "/BRINDLE/Sub").value()), "C:\\SUB");
}

TEST_F(Drives, FromTheEnvironment) {
    testing::ScopedEnvironment environment;
    environment.unset("BRINDLE_DRIVE_C");
    environment.unset("BRINDLE_DRIVE_Z");
    environment.set("BRINDLE_DRIVE_D", root_ + "/Util");
    environment.set("XDG_DATA_HOME", root_ + "/data");
    DriveTable table = DriveTable::fromEnvironment();
    // With no variable of its own, C: falls back to a folder under XDG_DATA_HOME, and building the
    // table creates that folder. Z: falls back to "/", and E: gets no drive.
    EXPECT_EQ(table.hostRoot('C'), root_ + "/data/brindlemoore/C");
    EXPECT_TRUE(fs::is_directory(root_ + "/data/brindlemoore/C"));
    EXPECT_EQ(table.hostRoot('d'), root_ + "/Util");
    EXPECT_EQ(table.hostRoot('Z'), "/");
    EXPECT_FALSE(table.hostRoot('E'));

    environment.unset("XDG_DATA_HOME");
    environment.set("HOME", root_ + "/home");
    // Without XDG_DATA_HOME the default moves to .local/share under HOME.
    EXPECT_EQ(DriveTable::fromEnvironment().hostRoot('C'),
              root_ + "/home/.local/share/brindlemoore/C");

    environment.set("BRINDLE_DRIVE_C", root_ + "/BRINDLE/");
    // The trailing slash is dropped, so host paths joined to the root do not get a double one.
    EXPECT_EQ(DriveTable::fromEnvironment().hostRoot('C'), root_ + "/BRINDLE");
}

TEST(DrivePaths, DriveOfAPath) {
    EXPECT_EQ(driveOfPath("d:\\x", 'C'), 'D');
    // Without a drive prefix the fallback letter is used, and it too comes back in upper case.
    EXPECT_EQ(driveOfPath("\\x", 'c'), 'C');
    EXPECT_EQ(driveOfPath("x", 'Z'), 'Z');
}

}  // namespace
}  // namespace brindle
