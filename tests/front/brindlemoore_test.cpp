// brindlemoore: the first run installs through the install launcher, later runs bring the
// programs up to date, both start C:\MENU.BAT; --configure opens the editor; a menu that
// cannot start is followed by one line saying what to do.
#include "front/brindlemoore.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.hpp"
#include "shared/configuration.hpp"
#include "shared/selection.hpp"
#include "tests/support/scoped_environment.hpp"
#include "tests/support/scripted_device.hpp"
#include "tests/support/test_support.hpp"

namespace brindle {
namespace {

namespace fs = std::filesystem;
using front_door::Request;
using testing::fileBytes;
using testing::putFile;

// Runs the brindlemoore command's logic against temporary folders, with small shell scripts in
// place of the install launcher, the interpreter and the editor. Each script appends a line to one
// shared log, which therefore shows what was started, in which order and, for the interpreter and
// the editor, in which folder. The fixture prepares a finished installation that the launcher
// script copies onto drive C:, or that a test puts there beforehand; run() then maps the drive and
// feeds the typed keys. Tests compare the status, the log, the screen text and the messages.
// Start-up advice, the program folder and the reading of shell calls are tested by direct calls.
std::string configurationBytes(const std::string& formatVersion,
                               const std::string& startupPassword = "",
                               const std::string& configPassword = "") {
    ConfigurationValues values;
    values.FormatVersion = formatVersion;
    values.StartupPassword = startupPassword;
    values.ConfigPassword = configPassword;
    values.HomeDrive = "C";
    values.HomeDirectory = "\\BRINDLE";
    const ConfigurationRecord record = EncodeConfiguration(values, "12-31-2026");
    return std::string(record.begin(), record.end());
}

// Builds a full main menu of 26 records, A to Z in order, in which only A can have a description.
// Passing an empty text gives a menu of the right size with nothing to select, which the advice
// tests count as empty.
std::string mainMenuBytes(const std::string& firstDescription) {
    std::string bytes;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        SelectionRecord record = blankSelection(letter);
        if (letter == 'A') setFieldText(record, SelectionField::Description, firstDescription);
        bytes.append(record.bytes.begin(), record.bytes.end());
    }
    return bytes;
}

// Holds the folders, streams and scripted device that one test shares between its runs. The
// members it sets, such as the template folder and the front-door flag, are read when run() is
// called, so a test changes them first.
class FrontDoor : public testing::InTemporaryDirectory {
  protected:
    // The paths hang off the temporary folder of the base class, which exists by the time these
    // members are set.
    FrontDoor()
        : programs_(directory_.path() / "bin"),
          driveC_(directory_.path() / "C"),
          installed_(directory_.path() / "installed"),
          log_(directory_.path() / "log.txt") {
        fs::create_directories(programs_);
        // Present but empty: this is the state in which a first run finds the drive.
        fs::create_directories(driveC_);
        fs::create_directories(installed_ / "BRINDLE");
        // The interpreter script logs COMSPEC, so a value inherited from the host would hide
        // whether the command sets it itself.
        environment_.unset("COMSPEC");
        // What an installation leaves on drive C:, for the install launcher stand-in to copy.
        putFile(installed_ / "BRINDLE" / "MENU.CFG", configurationBytes("1.00"));
        putFile(installed_ / "BRINDLE" / "MENU.MNU", mainMenuBytes("Hello"));
        putFile(installed_ / "MENU.BAT", "echo off\r\n");
        // The arguments, the folder and COMSPEC are expanded when the script runs, not here, so
        // the log records what the interpreter really received.
        writeProgram(installed_ / "COMMAND.COM",
                     "echo \"interpreter $* in $(pwd) COMSPEC=$COMSPEC\" >> '" + log_.string() +
                         "'\nexit 0\n");
        // There is no exit line, so the script ends with the status of its echo, which is 0 when
        // the log can be written.
        writeProgram(installed_ / "BRINDLE" / "ZK_CONF.EXE",
                     "echo \"editor $* in $(pwd)\" >> '" + log_.string() + "'\n");
        installLauncher("0");
    }

    // The install launcher stand-in: logs its arguments; without --programs-only it copies the
    // installation onto drive C: when told to, and ends with status.
    void installLauncher(const std::string& status, bool installs = true) {
        // The test in brackets succeeds for --programs-only and so skips the copy; with other
        // arguments, or none, cp runs. The trailing "/." copies the contents of the installation
        // into the existing drive folder instead of nesting the folder itself. The exit line comes
        // last, so the asked-for status counts and not that of cp.
        writeProgram(programs_ / "foldgate",
                     "echo \"foldgate $*\" >> '" + log_.string() + "'\n" +
                         (installs ? "[ \"$1\" = --programs-only ] || cp -r '" +
                                         installed_.string() + "/.' '" + driveC_.string() + "'\n"
                                   : "") +
                         "exit " + status + "\n");
    }

    void writeProgram(const fs::path& path, const std::string& body) {
        putFile(path, "#!/bin/sh\n" + body);
        // A newly written file is not executable, and the command could not start the script
        // without this.
        fs::permissions(path, fs::perms::owner_all);
    }

    // Needs a drive C: without these files, because fs::copy reports an existing file as an error.
    // The permissions are copied along, so the scripts stay executable.
    void alreadyInstalled() { fs::copy(installed_, driveC_, fs::copy_options::recursive); }

    // The default line end answers the wait after an installation. Drive table and keyboard are
    // new for each call, but log, screen and messages keep growing, so a test that runs twice
    // either clears them or expects both runs' text.
    int run(Request request, const std::string& typed = "\n") {
        DriveTable drives;
        drives.map('C', driveC_.string());
        std::istringstream keyboard(typed);
        // The password gates on the scripted device, as the terminal would show them.
        const front_door::ScreenRun screens = [this](const std::function<int(Console&)>& run) {
            // Counted so that a test can prove that no password screen was opened at all.
            ++screensOpened_;
            Console console(*device_, {});
            return run(console);
        };
        return front_door::run({drives, programs_, frontDoor_, templateFolder_, screens}, request,
                               keyboard, screen_, messages_);
    }

    // A log that was never written reads as empty, which is how tests state that no program was
    // started.
    std::string log() const { return fs::exists(log_) ? fileBytes(log_) : ""; }
    // What one start of the menu logs: the batch file by its DOS name, but the working folder and
    // COMSPEC as host paths.
    std::string interpreterLine() const {
        return "interpreter C:\\MENU.BAT in " + driveC_.string() +
               " COMSPEC=" + (driveC_ / "COMMAND.COM").string() + "\n";
    }

    fs::path programs_, driveC_, installed_, log_;
    bool frontDoor_ = false;
    // Empty means that no template is set up.
    fs::path templateFolder_;
    testing::ScopedEnvironment environment_;
    std::ostringstream screen_, messages_;
    // A fresh one for every run of a table of cases.
    void typeLines(const std::vector<const char*>& lines) {
        // Replacing the device also drops the unread keys, the screen contents and the audit lines
        // of the case before.
        device_ = std::make_unique<ScriptedDevice>();
        for (const char* line : lines) device_->typeLine(line);
    }
    // The cells from row, column as long as the UTF-8 text `like`, read back as UTF-8.
    std::string textAt(int row, int column, std::string_view like) const {
        std::string bytes;
        // The length is taken after conversion to code page 437, where each character is one byte
        // and fills one cell. The UTF-8 length would be too long: a middle dot takes two bytes
        // there.
        for (std::size_t i = 0; i < cp437(like).size(); ++i)
            bytes += static_cast<char>(device_->screen().at(row, column + int(i)).character);
        return cp437Text(bytes);
    }
    std::unique_ptr<ScriptedDevice> device_ = std::make_unique<ScriptedDevice>();
    // Grows with each call of the screen callback in run() and is not reset between runs.
    int screensOpened_ = 0;
};

TEST_F(FrontDoor, FirstRunInstallsWaitsForEnterAndStartsTheMenu) {
    EXPECT_EQ(run(Request::Menu), 0);
    // The space after foldgate is there because the script echoes an empty argument list; it shows
    // that the launcher was called without options.
    EXPECT_EQ(log(), "foldgate \n" + interpreterLine());
    EXPECT_EQ(screen_.str(), "Press Enter to start the menu... ");
    EXPECT_EQ(messages_.str(), "");
}

// The wait after the installer takes one key, as every screen does, not a line.
TEST_F(FrontDoor, TheWaitAfterTheInstallerTakesOneKey) {
    // Calls the command directly because run() keeps its keyboard stream to itself, and this test
    // has to look at what is left in it.
    DriveTable drives;
    drives.map('C', driveC_.string());
    // Two keys come before the line end, so code that reads a whole line would take all three
    // characters and be caught.
    std::istringstream keyboard("xy\n");
    EXPECT_EQ(front_door::run({drives, programs_, frontDoor_, templateFolder_}, Request::Menu,
                              keyboard, screen_, messages_),
              0);
    EXPECT_EQ(screen_.str(), "Press Enter to start the menu... ");
    EXPECT_EQ(keyboard.tellg(), 1) << "only the first key is taken";
}

TEST_F(FrontDoor, LaterRunBringsTheProgramsUpToDateAndStartsTheMenu) {
    alreadyInstalled();
    EXPECT_EQ(run(Request::Menu), 0);
    // The installer itself is not run, so there is no prompt to wait at and the screen stays
    // empty.
    EXPECT_EQ(log(), "foldgate --programs-only\n" + interpreterLine());
    EXPECT_EQ(screen_.str(), "");
    EXPECT_EQ(messages_.str(), "");
}

TEST_F(FrontDoor, TheInterpretersStatusIsTheCommands) {
    alreadyInstalled();
    // Replaces only the copy on drive C:, which is the one that gets started.
    writeProgram(driveC_ / "COMMAND.COM", "exit 5\n");
    EXPECT_EQ(run(Request::Menu), 5);
}

TEST_F(FrontDoor, AnInstallationLeftWithEscStartsNothingAndSaysSo) {
    // Status 0 with nothing copied is what leaving the installer looks like from outside, so
    // success has to be judged by what is on the drive and not by the status.
    installLauncher("0", false);
    EXPECT_EQ(run(Request::Menu), 1);
    EXPECT_EQ(log(), "foldgate \n");
    EXPECT_EQ(messages_.str(),
              "brindlemoore: the installation was left before its end; nothing is installed "
              "(run brindlemoore to install)\n");
}

// The install launcher has told why (a drive C: that cannot be written, say): nothing more is
// said, nor is running again suggested.
TEST_F(FrontDoor, AFailingInstallLauncherEndsTheRunWithItsStatus) {
    // Compare the test above: a status other than 0 is passed on as it is and brings no message.
    installLauncher("1", false);
    EXPECT_EQ(run(Request::Menu), 1);
    EXPECT_EQ(log(), "foldgate \n");
    EXPECT_EQ(messages_.str(), "");

    // Possible at this point because the failed launcher copied nothing and drive C: is still
    // empty.
    alreadyInstalled();
    installLauncher("3", false);
    // The interpreter is in place now, yet it must not be started after the update failed.
    EXPECT_EQ(run(Request::Menu), 3);
    // The log covers both runs: the first as an installation, the second as an update.
    EXPECT_EQ(log(), "foldgate \nfoldgate --programs-only\n");
}

// A front-door session never shows the installer to an account without an installation.
TEST_F(FrontDoor, AFrontDoorSessionWithoutATemplateSaysSoAndMakesNothing) {
    frontDoor_ = true;
    // Removes the still empty folder, so the last check can show that the session does not create
    // it.
    fs::remove(driveC_);
    EXPECT_EQ(run(Request::Menu), 1);
    EXPECT_EQ(log(), "");
    EXPECT_EQ(screen_.str(), "");
    EXPECT_EQ(messages_.str(),
              "brindlemoore: this account has no menu yet; the system administrator sets one up "
              "(see brindlemoore(1), TEMPLATE)\n");
    EXPECT_FALSE(fs::exists(driveC_));
}

// The template is a drive C: as an installation leaves it, with what a session leaves in it.
class FromTemplate : public FrontDoor {
  protected:
    // Extends the finished installation into a template with submenus, a folder of the user's own
    // and leftovers that must stay behind. Setting the template folder here makes each run() of
    // these tests offer it.
    FromTemplate() {
        templateFolder_ = directory_.path() / "template";
        fs::copy(installed_, templateFolder_, fs::copy_options::recursive);
        const fs::path home = templateFolder_ / "BRINDLE";
        // Each submenu is filled with its own letter, so a copy that mixed up two files would show
        // in the contents.
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            putFile(home / (std::string("SUBMENU.") + letter), std::string(107, letter));
        putFile(home / "submenu.vsp", "vsp");
        // Lies outside the BRINDLE folder, to show that the rest of the drive is copied too.
        fs::create_directory(templateFolder_ / "TOOLS");
        putFile(templateFolder_ / "TOOLS" / "DATA.TXT", "data\r\n");
        // Never copied: the programs, links, a session's files, temporaries.
        putFile(home / "MENU.EXE", "program");
        fs::create_symlink("/bin/true", home / "M.COM");
        for (const char* left : {"Shell.bat", "CONFIG.XXX", "EXIT2DOS.XXX", "EXIT2DOS.BAT",
                                 "SESSION.LCK", ".MENU.CFG.tmp42-0"})
            putFile(home / left, "left");
        // The install launcher places the programs, the interpreter among them.
        writeProgram(programs_ / "foldgate", "echo \"foldgate $*\" >> '" + log_.string() +
                                                 "'\ncp '" + (installed_ / "COMMAND.COM").string() +
                                                 "' '" + driveC_.string() + "'\n");
    }
};

TEST_F(FromTemplate, TheFirstRunCopiesTheTemplateAndStartsTheMenuAtOnce) {
    // A front-door session and an ordinary one must behave alike once a template exists.
    for (bool frontDoor : {true, false}) {
        frontDoor_ = frontDoor;
        // Both passes must begin as a first run; without this the second would find the
        // installation made by the first.
        fs::remove_all(driveC_);
        fs::remove(log_);
        EXPECT_EQ(run(Request::Menu), 0);
        EXPECT_EQ(log(), "foldgate --programs-only\n" + interpreterLine()) << "no installer";
        EXPECT_EQ(screen_.str(), "");
        const fs::path home = driveC_ / "BRINDLE";
        EXPECT_EQ(fileBytes(home / "MENU.CFG"),
                  fileBytes(templateFolder_ / "BRINDLE" / "MENU.CFG"));
        // One letter stands for all the submenus; Q has to arrive with its own 107 bytes.
        EXPECT_EQ(fileBytes(home / "SUBMENU.Q"), std::string(107, 'Q'));
        EXPECT_EQ(fileBytes(driveC_ / "TOOLS" / "DATA.TXT"), "data\r\n");
        // The copies belong to one user and must be closed to others, whatever the permissions of
        // the template's files.
        for (const char* file : {"MENU.CFG", "MENU.MNU"})
            EXPECT_EQ(fs::status(home / file).permissions(),
                      fs::perms::owner_read | fs::perms::owner_write)
                << file;
        // The status is taken without following links, so a link that was copied but points
        // nowhere would still count as present.
        for (const char* absent : {"MENU.EXE", "M.COM", "Shell.bat", "CONFIG.XXX", "EXIT2DOS.XXX",
                                   "EXIT2DOS.BAT", "SESSION.LCK", ".MENU.CFG.tmp42-0"})
            EXPECT_FALSE(fs::exists(fs::symlink_status(home / absent))) << absent;
    }
}

TEST_F(FromTemplate, ATemplateThatLacksAFileIsRefusedInOneLineNamingIt) {
    frontDoor_ = true;
    // One submenu missing out of 26 is enough to refuse the whole template.
    fs::remove(templateFolder_ / "BRINDLE" / "SUBMENU.K");
    EXPECT_EQ(run(Request::Menu), 1);
    EXPECT_EQ(messages_.str(), "brindlemoore: the template " + templateFolder_.string() +
                                   " has no C:\\BRINDLE\\SUBMENU.K\n");
    // The refusal comes before the launcher is started and before any folder is made, so no
    // half-copied installation is left. Only BRINDLE is checked, because the fixture itself
    // creates drive C:.
    EXPECT_EQ(log(), "");
    EXPECT_FALSE(fs::exists(driveC_ / "BRINDLE"));
}

// The administrator makes the template as a drive C: of its own: its files become readable as
// its folder is, and one line says that everyone can read the passwords.
TEST_F(FrontDoor, MakingTheTemplateSharesItsFilesAndSaysSo) {
    alreadyInstalled();
    // Template and drive C: being the same folder is what marks this run as the making of the
    // template.
    templateFolder_ = driveC_;
    // These bits decide the outcome: the folder lets everyone read, while the configuration starts
    // out readable by its owner only.
    fs::permissions(driveC_, fs::perms(0755));
    fs::permissions(driveC_ / "BRINDLE" / "MENU.CFG", fs::perms(0600));
    EXPECT_EQ(run(Request::Menu), 0);
    EXPECT_EQ(log(), "foldgate --programs-only\n" + interpreterLine()) << "installed as it is";
    EXPECT_EQ(messages_.str(), "brindlemoore: every local user can read the template " +
                                   driveC_.string() +
                                   ", its passwords included (see brindlemoore(1), TEMPLATE)\n");
    // From 0600 to 0644: the file gains the read bits that the folder gives to group and others,
    // but no execute bits.
    EXPECT_EQ(fs::status(driveC_ / "BRINDLE" / "MENU.CFG").permissions(), fs::perms(0644));
    EXPECT_EQ(fs::status(driveC_ / "BRINDLE").permissions(), fs::perms(0755));
}

TEST_F(FrontDoor, ConfigureOpensTheEditorInTheInstallationFolder) {
    alreadyInstalled();
    EXPECT_EQ(run(Request::Configure), 0);
    // Two spaces follow "editor" because it gets no arguments. The programs are brought up to date
    // first, and the interpreter is not started.
    EXPECT_EQ(log(),
              "foldgate --programs-only\neditor  in " + (driveC_ / "BRINDLE").string() + "\n");
    EXPECT_EQ(messages_.str(), "");
}

// brindlemoore --configure asks the passwords that guard the editor, as the menu's start-up
// gate and Ctrl-S would, and without a lock-out: the wrong ones end it in one line.
TEST_F(FrontDoor, ConfigureAsksThePasswordsThatAreSet) {
    // The start-up password is asked first, then the one for the configuration. Capitals and
    // surrounding spaces do not matter: " tune " opens "Tune". The limits differ, three tries at
    // the first gate and four at the second, and an empty line counts as a try. In the last case
    // the final "open" is correct for the first gate but is typed at the second, so it is the
    // fourth wrong one.
    const struct {
        const char* name;
        // An empty password means that its gate is not shown, here and in the next field.
        const char* startupPassword;
        const char* configPassword;
        std::vector<const char*> typed;
        int status;
        std::string message;
        std::vector<const char*> wrongGates;  // audited, one line a wrong try
    } cases[] = {
        {"the start-up password", "Open", "", {"open"}, 0, "", {}},
        {"the configuration password", "", "Tune", {"x", " tune "}, 0, "", {"config"}},
        {"both, in turn", "Open", "Tune", {"nope", "OPEN", "TUNE"}, 0, "", {"startup"}},
        {"three wrong start-up passwords",
         "Open",
         "Tune",
         {"a", "b", ""},
         1,
         "brindlemoore: 3 wrong start-up passwords; the editor stays closed\n",
         {"startup", "startup", "startup"}},
        {"four wrong configuration passwords",
         "Open",
         "Tune",
         {"open", "a", "b", "c", "open"},
         1,
         "brindlemoore: 4 wrong configuration passwords; the editor stays closed\n",
         {"config", "config", "config", "config"}},
    };
    alreadyInstalled();
    const std::string editorLine = "editor  in " + (driveC_ / "BRINDLE").string() + "\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, since the passwords are read from the installed
        // configuration and not passed to the command.
        putFile(driveC_ / "BRINDLE" / "MENU.CFG",
                configurationBytes("1.00", c.startupPassword, c.configPassword));
        fs::remove(log_);
        // The stream gathers text over all runs of the test, so it has to be emptied before each
        // case.
        messages_.str("");
        typeLines(c.typed);

        EXPECT_EQ(run(Request::Configure), c.status);
        // The programs are updated even when the passwords then fail; only the editor's line
        // depends on the outcome.
        EXPECT_EQ(log(), "foldgate --programs-only\n" + (c.status == 0 ? editorLine : ""));
        EXPECT_EQ(messages_.str(), c.message);
        // The whole list is compared, so an extra record, such as one for a right password, fails
        // the test just as a missing one does.
        std::vector<ScriptedDevice::AuditRecord> audited;
        for (const char* gate : c.wrongGates)
            audited.push_back(
                {AuditFacility::AuthPriv, std::string("event=password-wrong gate=") + gate});
        EXPECT_EQ(device_->auditLines(), audited);
        // Whatever the end, the screen is left plain and no lock-out screen stays.
        for (int row = 1; row <= 25; ++row)
            EXPECT_EQ(device_->rowText(row), std::string(80, ' ')) << row;
        EXPECT_FALSE(device_->lockedOut());
    }
}

// The gates' own screens, as the menu shows them: stopped while each waits for its password.
TEST_F(FrontDoor, ConfigureShowsEachGatesOwnScreen) {
    alreadyInstalled();
    putFile(driveC_ / "BRINDLE" / "MENU.CFG", configurationBytes("1.00", "Open", "Tune"));
    // Each case types one line fewer than would end the gate. After "a" and "b" the start-up gate
    // still waits for a third try, and after "open" and three wrong ones the configuration gate
    // waits for a fourth.
    const struct {
        std::vector<const char*> typed;
        int row;
        int column;
        const char* text;
    } cases[] = {
        {{}, 9, 13, "Access to this system without authorization is illegal!"},
        {{"a", "b"}, 16, 28, "Password [···············]"},
        {{"open"}, 9, 21, "Access to the Configuration is restricted!"},
        {{"open", "a", "b", "c"}, 16, 26, "Password [···············]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        typeLines(c.typed);
        // The device throws once the typed lines run out, which freezes the screen while the gate
        // waits for input.
        EXPECT_THROW(run(Request::Configure), ScriptStop);
        EXPECT_EQ(textAt(c.row, c.column, c.text), c.text);
        // Both gates carry the same heading on row 7, so it is checked in every case.
        EXPECT_EQ(textAt(7, 27, " * * * W A R N I N G * * * "), " * * * W A R N I N G * * * ");
        // Running out of input at a gate must not let the editor start.
        EXPECT_EQ(log().find("editor"), std::string::npos);
    }
}

TEST_F(FrontDoor, ConfigureWithoutPasswordsOpensNoScreenOfItsOwn) {
    alreadyInstalled();
    EXPECT_EQ(run(Request::Configure), 0);
    // With neither password set the callback is not called, so the screen is left alone on the way
    // to the editor.
    EXPECT_EQ(screensOpened_, 0);
    EXPECT_EQ(device_->auditLines().size(), 0u);
}

TEST_F(FrontDoor, ConfigureBeforeAnyInstallationRunsNothing) {
    // The launcher is not called either: --configure does not install by itself and only says how
    // to.
    EXPECT_EQ(run(Request::Configure), 1);
    EXPECT_EQ(log(), "");
    EXPECT_EQ(messages_.str(),
              "brindlemoore: Brindlemoore is not installed yet; run brindlemoore to install it\n");
}

TEST_F(FrontDoor, AMenuEndedOnAnEmptyMainMenuIsFollowedByWhatToDo) {
    // Changes the installation before the launcher copies it, so the first run already ends up
    // with an empty menu.
    putFile(installed_ / "BRINDLE" / "MENU.MNU", mainMenuBytes(""));
    // The interpreter script itself ends with 0; the 1 comes from the command, which looks at the
    // menu once the interpreter has ended.
    EXPECT_EQ(run(Request::Menu), 1);
    EXPECT_EQ(log(), "foldgate \n" + interpreterLine());
    EXPECT_EQ(messages_.str(),
              "brindlemoore: the menu is empty; add a selection with brindlemoore --configure\n");
}

TEST_F(FrontDoor, StartupAdviceForEachWayTheMenuCannotStart) {
    alreadyInstalled();
    const fs::path home = driveC_ / "BRINDLE";
    // A present but unusable installation has to lose its MENU.CFG first, or the next run would
    // treat it as installed. When that very file is missing, the advice leaves this step out.
    const std::string anew =
        "; to install anew, remove " + (home / "MENU.CFG").string() + " and run brindlemoore";
    const std::string empty =
        "brindlemoore: the menu is empty; add a selection with brindlemoore --configure";
    // A menu file may be short: one whole record with a description is enough, while no bytes at
    // all, or the first 50 only, count as an empty menu. A missing file is a different case from
    // an empty one and gets its own text.
    struct Case {
        std::string configuration;  // "-" for no file
        std::string mainMenu;
        std::string advice;  // "" for none
    } cases[] = {
        {configurationBytes("1.00"), mainMenuBytes("Hello"), ""},
        {configurationBytes("1.00"), mainMenuBytes("Hello").substr(0, SelectionRecordSize), ""},
        {configurationBytes("1.00"), mainMenuBytes(""), empty},
        {configurationBytes("1.00"), "", empty},
        {configurationBytes("1.00"), mainMenuBytes("Hello").substr(0, 50), empty},
        {configurationBytes("1.00"), "-",
         "brindlemoore: C:\\BRINDLE\\MENU.MNU is missing (fatal error #01)" + anew},
        {configurationBytes("2.00"), mainMenuBytes("Hello"),
         "brindlemoore: C:\\BRINDLE\\MENU.CFG is not of format version 1.00 (fatal error #02)" +
             anew},
        {"-", mainMenuBytes("Hello"),
         "brindlemoore: C:\\BRINDLE\\MENU.CFG is missing (fatal error #01); run brindlemoore to "
         "install anew"},
    };
    DriveTable drives;
    drives.map('C', driveC_.string());
    // Looking for the files must not leave the process in another folder, which would upset
    // whatever it does next.
    const fs::path here = fs::current_path();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Removing a file that is not there is no error, so this works after cases that left one
        // out.
        fs::remove(home / "MENU.CFG");
        fs::remove(home / "MENU.MNU");
        if (c.configuration != "-") putFile(home / "MENU.CFG", c.configuration);
        if (c.mainMenu != "-") putFile(home / "MENU.MNU", c.mainMenu);
        // No advice is turned into an empty text, so the table can hold plain strings; a returned
        // empty text would pass as well.
        EXPECT_EQ(front_door::startupAdvice(drives).value_or(""), c.advice) << "case " << i;
        EXPECT_EQ(fs::current_path(), here) << "case " << i;
    }
}

TEST_F(FrontDoor, ProgramsAreBesideTheCommandInABuildAndInLibexecWhenInstalled) {
    // This folder holds the launcher script and is returned unchanged.
    EXPECT_EQ(front_door::programFolderFor(programs_), programs_);
    // Never created on disk, so the answer has to follow from the path: usr/bin gives
    // usr/libexec/brindlemoore beside it.
    const fs::path bin = directory_.path() / "usr" / "bin";
    EXPECT_EQ(front_door::programFolderFor(bin), directory_.path() / "usr/libexec/brindlemoore");
}

// The ways login, su and sshd call a login shell. Whatever command comes with the call, none is
// run: it is only kept to tell a file copy, and brindlemoore's own words stay for its options.
TEST(ShellCall, LoginsAndSshdCallsAreTakenApart) {
    using V = std::vector<std::string>;
    // A leading hyphen in the name, -l or -c makes the call a login. The command after -c becomes
    // the request unless the variable holds one, which then wins: with both present, "rsync
    // --server ." is kept and the path after -c is dropped. A -c without a command is still a
    // login, with no request.
    struct Case {
        const char* name;
        V arguments;
        // Empty stands for a call that did not come with a client's command.
        const char* sshOriginal;
        bool login;
        // Having no value is different from an empty command, so the two cannot be confused in the
        // comparison.
        std::optional<std::string> requested;
        // What remains for the command's own options; the shell's -l and -c, with its command, are
        // taken out.
        V left;
    } cases[] = {
        {"brindlemoore", {}, "", false, std::nullopt, {}},
        {"brindlemoore", {"--configure"}, "", false, std::nullopt, {"--configure"}},
        {"-brindlemoore", {}, "", true, std::nullopt, {}},
        {"/usr/bin/brindlemoore", {"-l"}, "", true, std::nullopt, {}},
        {"brindlemoore", {"-c", "bash -i"}, "", true, "bash -i", {}},
        {"brindlemoore",
         {"-c", "/usr/lib/openssh/sftp-server"},
         "",
         true,
         "/usr/lib/openssh/sftp-server",
         {}},
        {"brindlemoore", {"-c"}, "", true, std::nullopt, {}},
        // ForceCommand: sshd's own -c names brindlemoore; the client's wish is in the variable.
        {"brindlemoore", {}, "scp -t /etc", false, "scp -t /etc", {}},
        {"brindlemoore",
         {"-c", "/usr/bin/brindlemoore"},
         "rsync --server .",
         true,
         "rsync --server .",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (c.arguments.empty() ? std::string() : " " + c.arguments[0]));
        const front_door::ShellCall call =
            front_door::readShellCall(c.name, c.arguments, c.sshOriginal);
        EXPECT_EQ(call.login, c.login);
        EXPECT_EQ(call.requested, c.requested);
        EXPECT_EQ(call.arguments, c.left);
    }
}

TEST(ShellCall, TheServerSidesOfFileCopiesAreTold) {
    // The first word decides, after leading spaces and without its folder: "  /usr/bin/scp -r -t
    // ." counts as scp.
    for (const char* copy : {"scp -t /tmp", "scp -f secret.txt", "  /usr/bin/scp -r -t .",
                             "/usr/lib/openssh/sftp-server", "internal-sftp", "sftp",
                             "rsync --server -vlogDtpre.iLsfxCIvu . /tmp"}) {
        EXPECT_TRUE(front_door::asksForFileCopy(copy)) << copy;
    }
    // The name must match as a whole and come first, so neither "scpx -t /tmp" nor "echo scp"
    // counts, and an empty command is no copy.
    for (const char* other : {"", "bash", "/bin/sh -c 'cat /etc/shadow'", "scpx -t /tmp",
                              "echo scp", "/usr/bin/brindlemoore", "top"}) {
        EXPECT_FALSE(front_door::asksForFileCopy(other)) << other;
    }
}

}  // namespace
}  // namespace brindle
