// The programs one after another on one drive C:, as a first run meets them.
#include "menu/menu_program.hpp"
#include "platform/keys.hpp"
#include "setup/installation.hpp"
#include "shared/console.hpp"
#include "tests/setup/setup_fixture.hpp"

namespace brindle {
namespace {

using testing::fileBytes;

class FreshInstallation : public testing::InstallationFolder {
  protected:
    FreshInstallation() {
        device_.pressKey(key::Space);
        device_.pressKey("k");
        Console console(device_, {"ZTRM"});
        finished_ = RunInstallation(console) == InstallationEnd::Finished;
    }
    bool finished_ = false;
};

// The installer leaves the main menu empty until the editor adds a selection.
TEST_F(FreshInstallation, MenuProgramRightAfterwardsEndsWithFatalErrorThree) {
    ASSERT_TRUE(finished_);
    ScriptedDevice menuDevice;
    menuDevice.setClock({1992, 12, 23, 14 * 360000 + 3 * 6000 + 22 * 100});
    Console console(menuDevice, {});
    RunMenuProgram(console);
    EXPECT_EQ(menuDevice.rowText(2).substr(0, 49),
              "Fatal Error #03 Occured at 14:03:22 on 12-23-1992");
    EXPECT_EQ(fileBytes(installed("EXIT2DOS.XXX")), "XXX\r\n");
}

}  // namespace
}  // namespace brindle
