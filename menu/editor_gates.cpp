/*
 * Runs up to two password gates in a row over one GateSession and reports the first one not
 * passed. The session holds its own copy of the settings and the guess delay that both gates
 * share.
 */
#include "menu/editor_gates.hpp"

#include "menu/menu_screens.hpp"
#include "shared/idle_logout.hpp"

namespace brindle::menu {

bool editorIsGuarded(const ConfigurationValues& values) {
    return !values.StartupPassword.empty() || !values.ConfigPassword.empty();
}

std::optional<EditorGate> AskEditorPasswords(Console& console, const ConfigurationValues& values) {
    // A password screen counts for the idle logout as the menu's own do.
    console.armIdleLogout(idleLogoutSetting());
    GateSession session{console, values};
    std::optional<EditorGate> refused;
    // The gates need a password that is set, so an unset one is skipped here. The second is asked
    // only when the first did not refuse.
    if (!values.StartupPassword.empty() && !AskStartupPassword(session, StartupAttempts)) {
        refused = EditorGate::Startup;
    } else if (!values.ConfigPassword.empty() && !AskConfigPassword(session)) {
        refused = EditorGate::Config;
    }
    clearToPlainScreen(console);
    console.flush();
    return refused;
}

int attemptsAt(EditorGate gate) {
    return gate == EditorGate::Startup ? StartupAttempts : GateAttempts;
}

}  // namespace brindle::menu
