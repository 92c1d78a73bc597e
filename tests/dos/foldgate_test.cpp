// FOLDGATE.EXE: the programs placed under their DOS names, and the installer started in
// C:\BRINDLE with its token.
#include "dos/foldgate.hpp"

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/drives.hpp"
#include "tests/support/test_support.hpp"

namespace brindle {
namespace {

namespace fs = std::filesystem;
using testing::fileBytes;
using testing::putFile;

class InstallLauncher : public testing::InTemporaryDirectory {
  protected:
    InstallLauncher() : built_(directory_.path() / "bin"), driveC_(directory_.path() / "C") {
        fs::create_directories(built_);
        for (const char* name : {"menu", "zk_conf", "zk_start", "command_com", "dos_find",
                                 "dos_sort", "dos_more", "dos_choice", "dos_xcopy"}) {
            writeProgram(name, std::string("#!/bin/sh\n# ") + name + "\n");
        }
        // The installer stand-in tells where and how it was started.
        writeProgram("zk_setup",
                     "#!/bin/sh\npwd > started.txt\necho \"$@\" >> started.txt\nexit 3\n");
        drives_.map('C', driveC_.string());
    }

    void writeProgram(const std::string& name, const std::string& text) {
        putFile(built_ / name, text);
        fs::permissions(built_ / name, fs::perms::owner_all);
    }

    fs::path built_;
    fs::path driveC_;
    DriveTable drives_;
};

TEST_F(InstallLauncher, PlacesEveryProgramUnderItsDosName) {
    const fs::path home = foldgate::placePrograms(drives_, built_);
    EXPECT_EQ(home, driveC_ / "BRINDLE");
    const std::pair<const char*, fs::path> placed[] = {
        {"menu", home / "MENU.EXE"},
        {"zk_conf", home / "ZK_CONF.EXE"},
        {"zk_setup", home / "ZK_SETUP.EXE"},
        {"zk_start", home / "ZK_START.COM"},
        {"zk_start", home / "M.COM"},
        {"command_com", driveC_ / "COMMAND.COM"},
        {"dos_find", driveC_ / "DOS" / "FIND.EXE"},
        {"dos_sort", driveC_ / "DOS" / "SORT.EXE"},
        {"dos_more", driveC_ / "DOS" / "MORE.COM"},
        {"dos_choice", driveC_ / "DOS" / "CHOICE.COM"},
        {"dos_xcopy", driveC_ / "DOS" / "XCOPY.EXE"},
    };
    for (const auto& [built, target] : placed) {
        SCOPED_TRACE(target.string());
        ASSERT_TRUE(fs::is_regular_file(target));
        EXPECT_EQ(fileBytes(target), fileBytes(built_ / built));
        EXPECT_NE(fs::status(target).permissions() & fs::perms::owner_exec, fs::perms::none);
    }
}

TEST_F(InstallLauncher, ReplacesOlderProgramsInAFolderOfAnyCase) {
    fs::create_directories(driveC_ / "brindle");
    putFile(driveC_ / "brindle" / "MENU.EXE", "an older menu");
    const fs::path home = foldgate::placePrograms(drives_, built_);
    EXPECT_EQ(home, driveC_ / "brindle");
    EXPECT_FALSE(fs::exists(driveC_ / "BRINDLE"));
    EXPECT_EQ(fileBytes(home / "MENU.EXE"), fileBytes(built_ / "menu"));
}

TEST_F(InstallLauncher, StartsTheInstallerInItsFolderWithTheToken) {
    EXPECT_EQ(foldgate::runInstallLauncher(drives_, built_, {}), 3);
    const fs::path home = driveC_ / "BRINDLE";
    EXPECT_EQ(fileBytes(home / "started.txt"), fs::canonical(home).string() + "\nZTRM\n");
}

TEST_F(InstallLauncher, ProgramsOnlyStartsNothing) {
    foldgate::Options programsOnly;
    programsOnly.programsOnly = true;
    EXPECT_EQ(foldgate::runInstallLauncher(drives_, built_, programsOnly), 0);
    EXPECT_TRUE(fs::exists(driveC_ / "BRINDLE" / "ZK_SETUP.EXE"));
    EXPECT_FALSE(fs::exists(driveC_ / "BRINDLE" / "started.txt"));
}

TEST_F(InstallLauncher, AMissingProgramIsNamedAndNothingStarts) {
    fs::remove(built_ / "zk_conf");
    try {
        foldgate::runInstallLauncher(drives_, built_, {});
        FAIL() << "a missing program was not noticed";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find((built_ / "zk_conf").string()), std::string::npos)
            << error.what();
    }
    EXPECT_FALSE(fs::exists(driveC_ / "BRINDLE" / "started.txt"));
}

}  // namespace
}  // namespace brindle
