/*
 * Reads password guesses and judges them, making each wrong one cost a wait that doubles up to a
 * limit.
 */
#include <algorithm>

#include "menu/menu_screens.hpp"

namespace brindle::menu {

int GuessDelay::wrongGuess() {
    // The wait handed back is the one before doubling: at 4 it returns 4, and the next miss costs
    // 8, or LongestSeconds if that is less.
    const int wait = next_;
    next_ = std::min(next_ * 2, LongestSeconds);
    return wait;
}

std::string readPassword(Console& console, int row, int column) {
    console.discardTypedAhead();
    console.moveCursor(row, column);
    return console.readLine(box::Fill);
}

bool guessMatches(GateSession& session, const char* gate, std::string_view typed,
                  std::string_view stored, const std::function<void()>& whileWaiting) {
    if (passwordMatches(typed, stored)) {
        session.guessDelay.rightGuess();
        return true;
    }
    session.console.audit(AuditFacility::AuthPriv, {{"event", "password-wrong"}, {"gate", gate}});
    session.console.waitSeconds(session.guessDelay.wrongGuess(), whileWaiting);
    return false;
}

}  // namespace brindle::menu
