// The editor's screens end the run as the menu's do after the idle logout's seconds.
#include "shared/idle_logout.hpp"

#include "tests/config/editor_fixture.hpp"

namespace brindle::testing {
namespace {

TEST_F(EditorTest, TheChoiceScreenEndsAfterTheSecondsWithoutAKey) {
    ScopedEnvironment limit("BRINDLE_IDLE_LOGOUT", "15");
    install();
    device_.setPollAdvance(100);
    device_.idlePolls(100);
    press("1");
    const auto started = device_.clock().hundredths;
    EXPECT_THROW(runEditor(), IdleLogout);
    EXPECT_EQ(device_.clock().hundredths - started, 1500);
    ASSERT_FALSE(device_.auditLines().empty());
    EXPECT_EQ(device_.auditLines().back().line, "event=idle-logout");
}

}  // namespace
}  // namespace brindle::testing
