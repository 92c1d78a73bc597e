/*
 * Checks the word that sessionEndReason gives for a session's exit status together with the way
 * the session ended.
 */
#include "front/session_audit.hpp"

#include <gtest/gtest.h>

namespace brindle::front_door {
namespace {

struct ReasonCase {
    int status;
    SessionEnd how;
    const char* reason;
};

class SessionEndReason : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(SessionEndReason, FollowsFromTheStatusAndTheWayItEnded) {
    EXPECT_EQ(sessionEndReason(GetParam().status, GetParam().how), GetParam().reason);
}

// The status alone does not decide: 129 gives "idle" when the session returned but "hangup" when
// it was watched, while 143 gives "signal" both ways.
INSTANTIATE_TEST_SUITE_P(Statuses, SessionEndReason,
                         ::testing::Values(ReasonCase{0, SessionEnd::Returned, "exit"},
                                           ReasonCase{129, SessionEnd::Returned, "idle"},
                                           ReasonCase{143, SessionEnd::Returned, "signal"},
                                           ReasonCase{1, SessionEnd::Returned, "fatal"},
                                           ReasonCase{129, SessionEnd::Watched, "hangup"},
                                           ReasonCase{143, SessionEnd::Watched, "signal"}));

}  // namespace
}  // namespace brindle::front_door
