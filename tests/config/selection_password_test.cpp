// The selection password dialog of the main menu editor.
#include <gtest/gtest.h>

#include <set>

#include "config/editor_program.hpp"
#include "platform/keys.hpp"
#include "shared/console.hpp"
#include "tests/config/editor_fixture.hpp"

namespace brindle::testing {
namespace {

// Scripts keys into the main menu editor's password dialog, runs the editor until the script is
// used up, and then judges it by the last screen and the bytes of MENU.MNU. The helpers only queue
// keys, so the menu file has to be prepared before the editor runs. The timing tests use a device
// that keeps a history of frames with their clock times, because an error shown for three seconds
// is gone from the final screen.
class SelectionPassword : public EditorTest {
  protected:
    void putSelection(long n, const SelectionRecord& record) {
        RecordFile file = RecordFile::openForUpdate("MENU.MNU");
        writeSelection(file, n, record);
    }
    void openDialog() {
        press("A");
        press(key::CtrlP);
    }
};

struct PasswordAnswer {
    std::string letter;
    std::string answer;
    std::string stored;  // the Password field afterwards, trimmed
    friend void PrintTo(const PasswordAnswer& entry, std::ostream* out) {
        *out << entry.letter << " " << entry.answer;
    }
};

class PasswordAnswers : public SelectionPassword,
                        public ::testing::WithParamInterface<PasswordAnswer> {};

TEST_P(PasswordAnswers, ChangeOnlyThePasswordOfThatSelection) {
    install();
    putSelection(7, makeSelection('G', "Games", "C", "\\GAMES", "PLAY.EXE", "Old"));
    const std::string before = fileText("MENU.MNU");
    openDialog();
    type(GetParam().letter);
    type(GetParam().answer);
    runEditor();
    EXPECT_EQ(storedSelection("MENU.MNU", 7).bytes,
              makeSelection('G', "Games", "C", "\\GAMES", "PLAY.EXE", GetParam().stored).bytes);
    const std::string after = fileText("MENU.MNU");
    // Records are 107 bytes long and counted from 1, so selection 7 fills bytes 642 to 748. These
    // two comparisons cover the bytes on either side of it.
    EXPECT_EQ(after.substr(0, 6 * 107), before.substr(0, 6 * 107));
    EXPECT_EQ(after.substr(7 * 107), before.substr(7 * 107));
    // Back at the refresh: the footer is there again and no password shows.
    EXPECT_EQ(textAt(23, 16, 15), "CTRL-S Sub-Menu");
    EXPECT_EQ(textAt(22, 2, 78), std::string(78, ' '));
}

// Enter alone keeps "Old" and "~" clears the password. "Games" picks G by its first character, and
// the 20 typed characters are cut to the field's 15.
INSTANTIATE_TEST_SUITE_P(
    Answers, PasswordAnswers,
    ::testing::Values(PasswordAnswer{"G", "", "Old"}, PasswordAnswer{"g", "~", ""},
                      PasswordAnswer{"Games", "MixedCase", "MixedCase"},
                      PasswordAnswer{"G", "TwentyCharactersLong", "TwentyCharacter"}));

TEST_F(SelectionPassword, AsksForTheLetterAndThenThePasswordOnRowTwentyThree) {
    install();
    openDialog();
    runEditor();
    EXPECT_EQ(textAt(23, 15, 41), "Which Selection To Add A Password To: [ ]");
    EXPECT_EQ(device_.screen().cursorRow, 23);
    EXPECT_EQ(device_.screen().cursorColumn, 54);

    openDialog();
    type("b");
    // No Enter follows, so the script runs out inside the password prompt. The field starts at
    // column 60, and six unseen characters move the cursor to 66.
    device_.typeText("hidden");
    runEditor();
    EXPECT_EQ(textAt(23, 15, 61), "Please Enter A Password For This Selection: [               ]");
    EXPECT_FALSE(screenShows("hidden"));
    EXPECT_EQ(device_.screen().cursorColumn, 66);
}

TEST_F(SelectionPassword, EmptyLetterReturnsAtOnce) {
    install();
    const std::string before = fileText("MENU.MNU");
    openDialog();
    press(key::Enter);
    runEditor();
    EXPECT_EQ(fileText("MENU.MNU"), before);
    EXPECT_EQ(textAt(23, 16, 15), "CTRL-S Sub-Menu");
    EXPECT_FALSE(screenShows("ERROR"));
}

// Each screen the device is shown, with the scripted clock at that moment.
class RecordingDevice : public ScriptedDevice {
  public:
    struct Frame {
        std::int64_t hundredths;
        bool showsError;
        std::string time;
    };
    void present(const ScreenModel& screen) override {
        // textAt() and clock() read the base device's state, not the parameter, so the base call
        // has to come first.
        ScriptedDevice::present(screen);
        frames.push_back({clock().hundredths, textAt(23, 38, 5) == "ERROR", textAt(1, 60, 11)});
    }
    std::string textAt(int row, int column, int length) const {
        std::string text;
        for (int c = column; c < column + length; ++c)
            text.push_back(static_cast<char>(screen().at(row, c).character));
        return text;
    }
    std::vector<Frame> frames;
};

class ErrorPause : public SelectionPassword {
  protected:
    // Runs the dialog with a digit as the letter on a device that records every frame.
    void runWithDigit(std::int64_t startHundredths) {
        install();
        recording_.setClock({1992, 12, 23, startHundredths});
        recording_.pressKey("A");
        recording_.pressKey(key::CtrlP);
        recording_.typeLine("7");
        // The editor is started directly because the recording device, not the fixture's own, has
        // to receive the frames. ScriptStop is the expected end, once the keys have run out.
        Console console(recording_, {});
        try {
            StartEditor(console);
        } catch (const ScriptStop&) {
        }
    }
    // Scripted time from the first frame with "ERROR" to the first frame without it after.
    std::int64_t pauseLength() const {
        // A time of 0 is valid at midnight, so -1 stands for "not seen yet".
        std::int64_t shown = -1;
        for (const auto& frame : recording_.frames) {
            if (frame.showsError && shown < 0) shown = frame.hundredths;
            if (!frame.showsError && shown >= 0) {
                std::int64_t length = frame.hundredths - shown;
                // The clock restarts at midnight. Shown at 8639860 and gone at 160 gives -8639700,
                // and adding the 8640000 of a day makes 300.
                return length < 0 ? length + HundredthsPerDay : length;
            }
        }
        // An error that never appeared or never went away gives -1, which fails the lower bound in
        // the tests.
        return -1;
    }
    RecordingDevice recording_;
};

TEST_F(ErrorPause, ShowsErrorForThreeSecondsWithTheClockRunning) {
    runWithDigit((14 * 3600 + 3 * 60 + 22) * 100);
    const std::int64_t length = pauseLength();
    EXPECT_GE(length, 300);
    EXPECT_LT(length, 320);
    std::set<std::string> times;
    for (const auto& frame : recording_.frames)
        if (frame.showsError) times.insert(frame.time);
    EXPECT_GE(times.size(), 3u);  // the clock line went on changing during the pause
    EXPECT_EQ(recording_.textAt(23, 16, 15), "CTRL-S Sub-Menu");
}

TEST_F(ErrorPause, EndsAfterThreeSecondsAlsoAcrossMidnight) {
    // The start is 1.5 seconds before midnight, so the pause must end on the next day.
    runWithDigit(HundredthsPerDay - 150);
    const std::int64_t length = pauseLength();
    EXPECT_GE(length, 300);
    EXPECT_LT(length, 320);
    EXPECT_EQ(recording_.clock().day, 24);
}

TEST_F(ErrorPause, PunctuationGivesTheErrorAndChangesNothing) {
    install();
    const std::string before = fileText("MENU.MNU");
    openDialog();
    type("?");
    runEditor();
    EXPECT_EQ(fileText("MENU.MNU"), before);
    // The fixture's clock starts at 14:03:22, so reaching 14:03:25 shows that the pause was run
    // through here too.
    EXPECT_GE(device_.clock().hundredths, (14 * 3600 + 3 * 60 + 25) * 100);
}

}  // namespace
}  // namespace brindle::testing
