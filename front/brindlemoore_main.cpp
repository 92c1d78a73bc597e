// brindlemoore: the installed command.
#include <filesystem>
#include <iostream>

#include "dos/command/environment.hpp"
#include "front/brindlemoore.hpp"
#include "front/menu_text.hpp"
#include "front/session_audit.hpp"
#include "front/settings.hpp"
#include "platform/login_session.hpp"
#include "platform/process.hpp"
#include "platform/program_entry.hpp"
#include "platform/user_account.hpp"
#include "shared/terminal_program.hpp"

namespace {

// Used both for the option table in description and for the run.has tests in main, so the help
// text and the option that is acted on stay the same word.
constexpr const char* Configure = "--configure";
constexpr const char* Settings = "--settings";

// Builds the help data before programMain runs, thus before a setting has been read. The text
// names variables and defaults but cannot show the values in force; --settings does that.
// commandPath goes into the login-shell and sshd instructions and nowhere else.
brindle::ProgramDescription description(const std::string& commandPath) {
    using namespace brindle;
    using namespace brindle::front_door;
    // The order of the pushes is the order of the list handed to the description: drives and
    // terminal first, then this command's own variables, the idle logout, and the devices last.
    std::vector<EnvironmentEntry> environment = driveEnvironment();
    for (const EnvironmentEntry& entry : terminalEnvironment()) environment.push_back(entry);
    environment.push_back({ConfigVariable,
                           "the settings file (TOML; empty: none); by default "
                           "<sysconfdir>/brindlemoore/brindlemoore.conf when installed"});
    environment.push_back({TemplateVariable,
                           "the administrator's template, a folder laid out as a drive C: that a "
                           "user's first run copies (empty: none); by default "
                           "<sysconfdir>/brindlemoore/C when installed"});
    environment.push_back({AfterExitVariable,
                           "shell: after the menu is left with Ctrl-X (and the exit password), "
                           "a login shell /bin/sh starts; empty, the session ends"});
    environment.push_back({MouseVariable, "0 or 1: whether the mouse is used"});
    environment.push_back(
        {std::string(dos::HostNamesListed), std::string(dos::HostNamesListedMeaning)});
    environment.push_back({"SSH_ORIGINAL_COMMAND",
                           "the command an SSH client asked for: never run; a file copy is "
                           "refused"});
    environment.push_back(idleLogoutEnvironment());
    for (const EnvironmentEntry& entry : deviceEnvironment()) environment.push_back(entry);
    // The members are filled by position, so a new one has to stand where ProgramDescription
    // declares it. In the long text, neighbouring literals join with nothing between them: a piece
    // that ends inside a sentence carries its own trailing space, and "\n\n" alone parts the
    // paragraphs.
    ProgramDescription command{
        "brindlemoore",
        "[--front-door] [OPTION] [FILE]",
        "Brindlemoore, a full-screen menu in front of a DOS-style command prompt, on an 80 x 25 "
        "terminal. Press a selection's letter to run its program; Ctrl-S sets it up, Ctrl-X "
        "leaves it."
        "\n\n"
        "The first run installs Brindlemoore into C:\\BRINDLE on your drive C: and opens the "
        "configuration editor, where you add the selections. Every later run brings the "
        "installed programs up to date and starts the menu through C:\\MENU.BAT."
        "\n\n"
        "Drives: a drive letter stands for a host folder. C: is "
        "~/.local/share/brindlemoore/C (under $XDG_DATA_HOME when that is set), made on the "
        "first run; Z: is the host's root folder, so that a selection can name any host folder "
        "as Z:\\usr\\bin. BRINDLE_DRIVE_<L>=/some/folder maps drive L: (C: included) to that "
        "folder."
        "\n\n"
        "Settings: the menu's texts, colours, passwords, exit command and selections are kept "
        "in C:\\BRINDLE (MENU.CFG, MENU.MNU and the SUBMENU files) and are changed with "
        "brindlemoore --configure, or with Ctrl-S in the menu."
        "\n\n"
        "Menus as text: --export writes the settings, selections and submenus of drive C: as "
        "one TOML document (brindlemoore.toml(5)), --check validates one and --import writes "
        "drive C:'s files from one, all or nothing, installing first when C: holds no "
        "installation. The document holds the passwords in the clear: FILE is made readable "
        "by its owner only, and standard output is only as safe as where it goes."
        "\n\n"
        "Login shell: as a user's login shell, or as sshd's ForceCommand, brindlemoore is the "
        "front door of the host. A command that the login or the SSH client asks for (-c, "
        "SSH_ORIGINAL_COMMAND) is never run: the menu comes up instead, and scp, sftp and rsync "
        "are refused in one line. When the launcher ends (the exit password, a fatal error, a "
        "signal, a hang-up) the session ends; every process it started gets SIGHUP, and "
        "SIGKILL 2 s later. A selection's program runs with the user's rights: offer none that "
        "opens a shell of its own."
        "\n\n"
        "A front-door session (a login shell, or --front-door) never runs the installer or the "
        "editor for a user without an installation: it copies the administrator's template "
        "(BRINDLE_TEMPLATE), or says in one line that the account has no menu yet. Ctrl-S "
        "opens the editor there only behind a configuration password."
        "\n\n"
        "To make it a user's login shell: add the installed path (" +
            commandPath +
            ") to "
            "/etc/shells (the package does that), then chsh -s " +
            commandPath +
            " <user>. For "
            "SSH only, these lines in /etc/ssh/sshd_config: \"Match User <user>\", "
            "\"ForceCommand " +
            commandPath +
            " --front-door\", \"AllowTcpForwarding no\", \"AllowAgentForwarding no\", "
            "\"X11Forwarding no\", \"PermitTunnel no\"; the client logs in with ssh -t.",
        Operands::DosTail,
        {{FrontDoorOption, "a front-door session, as a login shell is (for sshd's ForceCommand)"},
         {Configure, "open the configuration editor of the installation, not the menu"},
         {Settings, "print the settings in force for this user and where each comes from"},
         {front_door::ExportOption,
          "write the installation as a TOML document to FILE (mode 0600), or with none or - "
          "to standard output"},
         {front_door::CheckOption, "read and validate the document FILE; write nothing"},
         {front_door::ImportOption,
          "validate FILE and write drive C:'s data files from it, all or nothing, as a save "
          "of the editor does"}},
        environment,
        {{0, "the menu was left (Ctrl-X), or the editor ended"},
         {1,
          "not installed, the menu ended on a fatal error, no terminal, a bad setting, a "
          "file copy was refused, or a password before the editor was wrong at every try; a "
          "line says what to do. For --export, --check and --import: one "
          "line for "
          "every error of the document, a missing installation, a drive held by another "
          "session or a file that cannot be read"},
         {129,
          "the terminal hung up (SIGHUP), or the idle logout ended the session; 143 for SIGTERM"}},
    };
    return command;
}

}  // namespace

// Works in two stages. First argv and SSH_ORIGINAL_COMMAND are sorted into a plain argument list,
// a login flag and a requested command; then programMain parses that list and calls the lambda.
// The lambda takes the cases that need least first: the settings report, the text options, the
// terminal checks, and last the full-screen session.
int main(int argc, char** argv) {
    using namespace brindle;
    // argv[0] is passed apart from the other arguments, and the answer's three parts are used
    // separately: requested below, arguments for the new word list, and login as the front-door
    // flag.
    const front_door::ShellCall call =
        front_door::readShellCall(argv[0], std::vector<std::string>(argv + 1, argv + argc),
                                  environmentValue("SSH_ORIGINAL_COMMAND"));
    // A file copy is turned away before options, settings or the terminal are looked at. Another
    // requested command passes this test and is not run: it leads on to the menu, or to the
    // terminal message when there is no terminal.
    if (call.requested && front_door::asksForFileCopy(*call.requested)) {
        std::cerr << front_door::fileCopyRefusal() << std::endl;
        return 1;
    }
    // The program name goes back in front, since programMain takes an array shaped like argv while
    // call.arguments holds just what follows the name.
    std::vector<std::string> words{argv[0]};
    words.insert(words.end(), call.arguments.begin(), call.arguments.end());
    std::vector<char*> wordPointers;
    // The pointers lead into the strings of words, so words must stay unchanged and alive until
    // programMain returns. Adding a word after this loop could move the strings and leave the
    // pointers dangling.
    for (std::string& word : words) wordPointers.push_back(word.data());
    const std::string commandFolder = executableFolder();
    // Compared with commandFolder in the lambda: a different folder counts as installed and
    // selects the installed defaults, while the same folder means that the programs lie beside the
    // command.
    const std::filesystem::path programs = front_door::programFolderFor(commandFolder);
    const bool frontDoor = call.login;
    return programMain(
        description(commandFolder + "/brindlemoore"), static_cast<int>(wordPointers.size()),
        wordPointers.data(), [&](const Invocation& run) {
            // Every setting is checked before anything is drawn or written; the programs read
            // them from the environment.
            const bool installed = programs != std::filesystem::path(commandFolder);
            // The defaults depend on whether the command is installed, and the account is passed
            // along because the settings are those of the current user.
            const std::vector<front_door::Setting> settings = front_door::settingsInForce(
                front_door::settingDefaults(installed), currentAccount());
            // Answered before applySettings and before the terminal check, so the report leaves
            // the environment as it was and can be sent to a pipe or a file.
            if (run.has(Settings)) {
                std::cout << front_door::settingsReport(settings);
                return 0;
            }
            // Has to come before both calls of DriveTable::fromEnvironment below, which read the
            // environment that this step may change.
            front_door::applySettings(settings);
            if (frontDoor) setEnvironmentValue(front_door::FrontDoorVariable, "1");
            const std::filesystem::path templateFolder =
                front_door::settingValue(settings, front_door::TemplateVariable);
            // Comes ahead of the operand check because FILE is itself an operand, and ahead of the
            // terminal check because an export or a check may run in a script with its streams
            // redirected.
            if (front_door::asksForMenuText(run)) {
                const front_door::Places places{DriveTable::fromEnvironment(), programs, frontDoor,
                                                templateFolder};
                return front_door::runMenuText(run, places, std::cout, std::cerr);
            }
            // From here on the run is a menu or an editor session, which takes no operand. The
            // usage status keeps this mistake apart from the failures that return 1.
            if (!run.operands.empty()) {
                std::cerr << "brindlemoore: unexpected argument " << run.operands.front()
                          << " (brindlemoore --help tells more)" << std::endl;
                return UsageStatus;
            }
            if (!standardStreamsAreTerminal()) {
                std::cerr << "brindlemoore: needs a terminal, and runs no other command (ssh -t "
                             "for the menu)"
                          << std::endl;
                return 1;
            }
            // Installing or updating drive C: for screens this terminal cannot show helps no one.
            requireUsableTerminal();
            // Whatever this process dies of, the launcher below it sees the watch end.
            const FrontDoorWatch watch;
            // The order of watch, session and audit matters: on a normal return they are destroyed
            // in reverse, so the watch is the last to go.
            const SessionGuard session(front_door::auditWatchedEnd);
            front_door::SessionAudit audit;
            // A front-door session without a template makes nothing, not even drive C:.
            const front_door::Places places{
                DriveTable::fromEnvironment(!frontDoor || !templateFolder.empty()), programs,
                frontDoor, templateFolder};
            const auto request =
                run.has(Configure) ? front_door::Request::Configure : front_door::Request::Menu;
            // The status is kept instead of returned at once, since the leftover processes, the
            // audit and the choice of a login shell still have to be dealt with.
            const int status = front_door::run(places, request, std::cin, std::cout, std::cerr);
            // A launcher killed from a selection leaves that selection running: it ends with
            // the session.
            endDescendants();
            // Told before the shell may start: when becomeLoginShell succeeds, control does not
            // come back here and the end would go unrecorded.
            audit.ended(status);
            // Three things must hold together: a clean end, a menu session and the setting
            // "shell". An editor session that ends with 0 returns 0 and starts no shell, and so
            // does a menu session with the setting empty.
            if (status == 0 && request == front_door::Request::Menu &&
                front_door::settingValue(settings, front_door::AfterExitVariable) == "shell") {
                becomeLoginShell();
                // Reached when the shell could not be started; the menu's own status 0 is then
                // replaced by 1.
                std::cerr << "brindlemoore: cannot start /bin/sh" << std::endl;
                return 1;
            }
            return status;
        });
}
