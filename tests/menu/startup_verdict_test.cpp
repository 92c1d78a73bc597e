// The verdict on the start-up files that the menu opens its run with and that brindlemoore
// asks for after the menu ended: each fault and the fatal error screen it stands for.
#include "menu/startup_verdict.hpp"

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "tests/menu/menu_fixture.hpp"

namespace brindle::testing {
namespace {

using menu::StartupFault;

struct VerdictCase {
    const char* name;
    // Runs at the start of the test body, after the fixture's set-up and not while the case list
    // is built, so each case writes its own files.
    std::function<void()> prepare;
    std::optional<StartupFault> fault;
    int number;  // the fatal error screen the menu shows; 0 for none
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in a failure
// message. It must stay in the namespace of VerdictCase, or the struct would be printed as raw
// bytes.
void PrintTo(const VerdictCase& c, std::ostream* out) {
    *out << c.name;
}

// Writes a good configuration and then overwrites only its version, so that nothing else in the
// file can cause the fault. The version must be five characters long, as "2.00 " is with its
// closing blank: a shorter one would pull all later bytes forward.
void withVersion(const char* version) {
    writeConfiguration(testConfiguration());
    std::string bytes = fileBytes(ConfigurationFileName);
    bytes.replace(15, 5, version);
    putFile(ConfigurationFileName, bytes);
}

class Verdict : public MenuTest, public ::testing::WithParamInterface<VerdictCase> {};

// Checks the verdict, its screen number and then a real menu run over the same files, so that the
// two ways of judging the files cannot drift apart. A case without a fault must carry the number
// 0.
TEST_P(Verdict, IsTheFaultThatTheMenuShows) {
    GetParam().prepare();
    const std::optional<StartupFault> fault = menu::startupVerdict();
    EXPECT_EQ(fault, GetParam().fault);
    EXPECT_EQ(fault ? menu::fatalErrorNumber(*fault) : 0, GetParam().number);

    // The menu reaches the same verdict on the same files.
    if (GetParam().number == 0) {
        // No key is scripted, so a menu that starts waits until the keys run out, while one that
        // shows a fatal error returns by itself.
        EXPECT_EQ(runMenu(device_), Ending::KeysRanOut);
        EXPECT_TRUE(showsMainMenu(device_));
    } else {
        EXPECT_EQ(runMenu(device_), Ending::Returned);
        EXPECT_TRUE(showsAt(device_, 2, 1, "Fatal Error #0" + std::to_string(GetParam().number)))
            << textAt(device_, 2, 1, 80);
    }
}

// The leading :: is needed because inside brindle::testing a plain testing:: would name this
// namespace and not GoogleTest's.
INSTANTIATE_TEST_SUITE_P(
    EveryStartup, Verdict,
    ::testing::Values(VerdictCase{"Starts",
                                  [] {
                                      writeConfiguration(testConfiguration());
                                      writeMainMenu(programSelections(3));
                                  },
                                  std::nullopt, 0},
                      VerdictCase{"NoConfiguration", [] { writeMainMenu(programSelections(3)); },
                                  StartupFault::ConfigurationMissing, 1},
                      VerdictCase{"ConfigurationIsAFolder",
                                  [] {
                                      // A folder under the configuration's name counts as no file
                                      // at all, unlike the named pipe in the next case.
                                      std::filesystem::create_directory(ConfigurationFileName);
                                      writeMainMenu(programSelections(3));
                                  },
                                  StartupFault::ConfigurationMissing, 1},
                      VerdictCase{"ConfigurationIsANamedPipe",
                                  [] {
                                      ::mkfifo(ConfigurationFileName, 0600);
                                      // The main menu is good here, so the pipe alone decides.
                                      // Nothing writes to it, and a plain blocking open for
                                      // reading would wait for ever.
                                      writeMainMenu(programSelections(3));
                                  },
                                  StartupFault::ConfigurationUnreadable, 1},
                      VerdictCase{"NoMainMenu", [] { writeConfiguration(testConfiguration()); },
                                  StartupFault::MainMenuMissing, 1},
                      VerdictCase{"MainMenuIsANamedPipe",
                                  [] {
                                      // A pipe in place of the main menu is reported as missing,
                                      // not as unreadable as it is for the configuration.
                                      writeConfiguration(testConfiguration());
                                      ::mkfifo(MainMenuFileName, 0600);
                                  },
                                  StartupFault::MainMenuMissing, 1},
                      // Both files are looked for before either is read.
                      VerdictCase{"OtherFormatVersionAndNoMainMenu", [] { withVersion("2.00 "); },
                                  StartupFault::MainMenuMissing, 1},
                      VerdictCase{"OtherFormatVersion",
                                  [] {
                                      // The same wrong version as in the case before, but with the
                                      // main menu in place the check gets as far as the version
                                      // and the number becomes 2.
                                      withVersion("2.00 ");
                                      writeMainMenu(programSelections(3));
                                  },
                                  StartupFault::WrongFormatVersion, 2},
                      VerdictCase{"FirstDescriptionBlank",
                                  [] {
                                      writeConfiguration(testConfiguration());
                                      std::vector<SelectionRecord> records = programSelections(3);
                                      // Only the first record is blanked. The two after it stay
                                      // filled, and the main menu still counts as empty.
                                      records[0] = blankSelection('A');
                                      writeMainMenu(records);
                                  },
                                  StartupFault::EmptyMainMenu, 3},
                      VerdictCase{"MainMenuWithoutRecords",
                                  [] {
                                      writeConfiguration(testConfiguration());
                                      // This file exists and has bytes, all of them blanks, so the
                                      // fault is an empty main menu and not a missing one.
                                      putFile(MainMenuFileName, std::string(106, ' '));
                                  },
                                  StartupFault::EmptyMainMenu, 3}));

}  // namespace
}  // namespace brindle::testing
