// FOLDGATE.EXE: the programs placed under their DOS names, and the installer started in
// C:\BRINDLE with its token.
#include "dos/foldgate.hpp"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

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
        // Each script carries its own name as a comment, so the contents read through a link tell
        // which program it leads to.
        for (const char* name : {"menu", "zk_conf", "zk_start", "command_com", "dos_find",
                                 "dos_sort", "dos_more", "dos_choice", "dos_xcopy"}) {
            writeProgram(name, std::string("#!/bin/sh\n# ") + name + "\n");
        }
        // The installer stand-in tells where and how it was started.
        writeProgram("zk_setup",
                     "#!/bin/sh\npwd > started.txt\necho \"$@\" >> started.txt\nexit 3\n");
        // The folder of C: is not created here: placing the programs has to make it.
        drives_.map('C', driveC_.string());
    }

    void writeProgram(const std::string& name, const std::string& text) {
        putFile(built_ / name, text);
        // The launcher starts the installer as a program, so the script needs the right to
        // execute.
        fs::permissions(built_ / name, fs::perms::owner_all);
    }

    fs::path built_;
    fs::path driveC_;
    DriveTable drives_;
};

TEST_F(InstallLauncher, LinksEveryProgramUnderItsDosName) {
    const fs::path home = foldgate::placePrograms(drives_, built_).installation;
    EXPECT_EQ(home, driveC_ / "BRINDLE");
    // zk_start stands here twice, since one built program is linked under two DOS names.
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
        // Asserted, because read_symlink throws on anything that is not a link.
        ASSERT_TRUE(fs::is_symlink(target));
        EXPECT_EQ(fs::read_symlink(target), built_ / built);
        EXPECT_EQ(fileBytes(target), fileBytes(built_ / built));
    }
}

// The bytes of the regular files under a folder, links not followed.
std::uintmax_t bytesUnder(const fs::path& folder) {
    std::uintmax_t bytes = 0;
    // is_regular_file follows a link to its target, so links are ruled out separately; otherwise
    // the linked programs would count as if they were copied.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && !entry.is_symlink()) bytes += entry.file_size();
    return bytes;
}

// A drive C: of an older version holds copies of the real programs, or links to another
// build's: the next start leaves links to this one's, found under the names of any case.
TEST_F(InstallLauncher, ReplacesCopiesAndOtherLinksWithLinks) {
    // Real programs are copied here instead of the small scripts, so that the sizes before and
    // after tell copies from links.
    const fs::path real = BRINDLE_BIN_DIR;
    // The folder and menu.exe are in lower case on purpose: the names on disk must be taken over
    // as they are, not doubled by capital ones.
    fs::create_directories(driveC_ / "brindle");
    fs::create_directories(driveC_ / "DOS");
    fs::copy_file(real / "menu", driveC_ / "brindle" / "menu.exe");
    fs::copy_file(real / "zk_conf", driveC_ / "brindle" / "ZK_CONF.EXE");
    fs::copy_file(real / "command_com", driveC_ / "COMMAND.COM");
    // The target does not exist, so fs::exists would say false for this link although its name is
    // taken.
    fs::create_symlink(directory_.path() / "gone" / "find", driveC_ / "DOS" / "FIND.EXE");
    putFile(driveC_ / "brindle" / "MENU.CFG", "the user's settings");
    // Checks the premise: without this much in copies, the smaller sum further down would prove
    // nothing.
    ASSERT_GT(bytesUnder(driveC_), 2'000'000u);

    const fs::path home = foldgate::placePrograms(drives_, built_).installation;
    EXPECT_EQ(home, driveC_ / "brindle");
    EXPECT_FALSE(fs::exists(driveC_ / "BRINDLE"));
    EXPECT_EQ(fs::read_symlink(home / "menu.exe"), built_ / "menu");
    EXPECT_FALSE(fs::exists(home / "MENU.EXE")) << "one entry for one DOS name";
    EXPECT_EQ(fs::read_symlink(home / "ZK_CONF.EXE"), built_ / "zk_conf");
    EXPECT_EQ(fs::read_symlink(driveC_ / "COMMAND.COM"), built_ / "command_com");
    EXPECT_EQ(fs::read_symlink(driveC_ / "DOS" / "FIND.EXE"), built_ / "dos_find");
    // A file that is none of the placed programs stays as the user left it.
    EXPECT_EQ(fileBytes(home / "MENU.CFG"), "the user's settings");
    EXPECT_LT(bytesUnder(driveC_), 2'000'000u);
    // No name with ".foldgate-new" may stay behind once the links are in place.
    for (const auto& entry : fs::recursive_directory_iterator(driveC_))
        EXPECT_EQ(entry.path().string().find(".foldgate-new"), std::string::npos) << entry.path();
}

TEST_F(InstallLauncher, EscAtTheNoticeLeavesDriveCAsItWas) {
    // The installer stand-in ends as Esc leaves it: nothing written.
    writeProgram("zk_setup", "#!/bin/sh\nexit 0\n");
    fs::create_directories(driveC_ / "DOS");
    putFile(driveC_ / "DOS" / "NOTES.TXT", "kept");
    putFile(driveC_ / "COMMAND.COM", "an older copy");
    // The script writes nothing and ends with 0, so the links and folders made for the
    // installation are taken away again, while what was there before stays.
    EXPECT_EQ(foldgate::runInstallLauncher(drives_, built_, {}), 0);
    std::vector<std::string> left;
    // The path is made relative by its text alone; fs::relative would follow the COMMAND.COM link
    // out of drive C:.
    for (const auto& entry : fs::recursive_directory_iterator(driveC_))
        left.push_back(entry.path().lexically_relative(driveC_).string());
    // A directory iterator gives no fixed order.
    std::sort(left.begin(), left.end());
    // COMMAND.COM was there before: it stays, now the link.
    EXPECT_EQ(left, (std::vector<std::string>{"COMMAND.COM", "DOS", "DOS/NOTES.TXT"}));

    // The second round starts without even the folder of C:, so that folder too must be gone
    // afterwards.
    fs::remove_all(driveC_);
    EXPECT_EQ(foldgate::runInstallLauncher(drives_, built_, {}), 0);
    EXPECT_FALSE(fs::exists(driveC_)) << "the folder of drive C: was made for the installation";
}

TEST_F(InstallLauncher, AFinishedInstallationKeepsItsLinks) {
    // The exit code is 0 just as after Esc; the difference is the MENU.CFG written in the
    // installer's folder.
    writeProgram("zk_setup", "#!/bin/sh\necho settings > MENU.CFG\n");
    EXPECT_EQ(foldgate::runInstallLauncher(drives_, built_, {}), 0);
    EXPECT_TRUE(fs::is_symlink(driveC_ / "BRINDLE" / "MENU.EXE"));
    EXPECT_TRUE(fs::is_symlink(driveC_ / "DOS" / "XCOPY.EXE"));
}

TEST_F(InstallLauncher, StartsTheInstallerInItsFolderWithTheToken) {
    // The script's exit code 3 comes back as the launcher's own result.
    EXPECT_EQ(foldgate::runInstallLauncher(drives_, built_, {}), 3);
    const fs::path home = driveC_ / "BRINDLE";
    // The first line is the folder the script was started in, the second its arguments. The path
    // is made canonical because the temporary folder may itself be reached through a link.
    EXPECT_EQ(fileBytes(home / "started.txt"), fs::canonical(home).string() + "\nZTRM\n");
}

TEST_F(InstallLauncher, ProgramsOnlyStartsNothing) {
    foldgate::Options programsOnly;
    programsOnly.programsOnly = true;
    // 0 and not the script's 3, since the installer was placed but not started.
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
        // The message must hold the full path of the missing program, not just its name.
        EXPECT_NE(std::string(error.what()).find((built_ / "zk_conf").string()), std::string::npos)
            << error.what();
    }
    // The installer itself was there to run, so the missing file is noticed before it is started.
    EXPECT_FALSE(fs::exists(driveC_ / "BRINDLE" / "started.txt"));
}

}  // namespace
}  // namespace brindle
