/*
 * Exercises folder listing, creation, removal, volume serials and free space against a real
 * temporary folder. Entries are made with relative names but read back through absolute paths
 * under directory_, so the tests depend on the fixture making that folder the current one.
 * Failures are checked by the text a DosError carries.
 */
#include "platform/dos_folders.hpp"

#include <filesystem>

#include "platform/dos_error.hpp"
#include "tests/support/test_support.hpp"

namespace brindle {
namespace {

namespace fs = std::filesystem;
using testing::putFile;

class DosFolders : public testing::InTemporaryDirectory {};

TEST_F(DosFolders, ListsFilesAndFoldersInByteOrderWithTheirKinds) {
    putFile("b.txt", "12345");
    putFile("A.TXT", "");
    putFile(".profile", "p");
    fs::create_directory("SUB");
    // A link to a folder is listed as a directory, while the dangling link made next must not
    // appear in the list.
    fs::create_directory_symlink("SUB", "LINK");
    fs::create_symlink("nowhere", "broken");
    fs::permissions("A.TXT", fs::perms::owner_read);
    std::vector<FolderEntry> entries = listFolder(directory_.path().string());
    std::vector<std::string> names;
    for (const FolderEntry& entry : entries) names.push_back(entry.hostName);
    // Byte order puts '.' before capitals and capitals before small letters, so b.txt comes last.
    // The indexes below count on this order.
    EXPECT_EQ(names, (std::vector<std::string>{".profile", "A.TXT", "LINK", "SUB", "b.txt"}));
    EXPECT_TRUE(entries[0].hidden);
    EXPECT_TRUE(entries[1].readOnly);
    EXPECT_FALSE(entries[4].readOnly);
    EXPECT_TRUE(entries[2].directory);
    EXPECT_TRUE(entries[3].directory);
    EXPECT_EQ(entries[3].size, 0u);
    EXPECT_EQ(entries[4].size, 5u);
}

TEST_F(DosFolders, AMissingFolderIsPathNotFound) {
    try {
        listFolder((directory_.path() / "none").string());
        FAIL() << "no error";
    } catch (const DosError& error) {
        EXPECT_STREQ(error.what(), "Path not found");
    }
}

TEST_F(DosFolders, MakesAndRemovesFoldersWithDosTexts) {
    const std::string folder = (directory_.path() / "NEW").string();
    makeFolder(folder);
    EXPECT_TRUE(isHostFolder(folder));
    EXPECT_THROW(makeFolder(folder), DosError);
    putFile("NEW/X", "x");
    try {
        removeFolder(folder);
        FAIL() << "a folder with a file was removed";
    } catch (const DosError& error) {
        EXPECT_STREQ(error.what(), "Invalid path, not directory,\r\nor directory not empty");
    }
    fs::remove("NEW/X");
    removeFolder(folder);
    EXPECT_FALSE(fs::exists(folder));
}

TEST(VolumeSerial, IsTheFnvHashOfTheRootPath) {
    // The published FNV-1a test values.
    EXPECT_EQ(volumeSerial(""), 0x811C9DC5u);
    // One FNV-1a step: 0x811C9DC5 xor 0x61, times 0x01000193, keeping the low 32 bits.
    EXPECT_EQ(volumeSerial("a"), 0xE40C292Cu);
    EXPECT_EQ(volumeSerial("/home/u/C"), volumeSerial("/home/u/C"));
    EXPECT_NE(volumeSerial("/home/u/C"), volumeSerial("/home/u/D"));
}

TEST_F(DosFolders, FreeBytesIsWithinTheFileSystem) {
    std::uint64_t free = freeBytes(directory_.path().string());
    EXPECT_GT(free, 0u);
    // Free space can change between two calls, so it is held against the capacity and not an exact
    // figure.
    EXPECT_LE(free, fs::space(directory_.path()).capacity);
}

}  // namespace
}  // namespace brindle
