#pragma once
// The passwords in front of the configuration editor when it is opened from outside the menu
// (brindlemoore --configure): the menu's own start-up and configuration gates, each where its
// password is set, and no lock-out, since nothing of the menu is running to stay locked.
#include <optional>

#include "shared/configuration.hpp"
#include "shared/console.hpp"

namespace brindle::menu {

enum class EditorGate { Startup, Config };

// Whether either password is set, so that a gate has something to ask.
bool editorIsGuarded(const ConfigurationValues& values);

// Asks the start-up password (three tries), then the configuration password (four), on the
// gates' own screens; each wrong try is audited as at the gates and slows the next. Clears
// the screen in white on black at the end. BRINDLE_IDLE_LOGOUT applies (IdleLogout). The gate that
// was not passed, or none when the editor may open.
std::optional<EditorGate> AskEditorPasswords(Console& console, const ConfigurationValues& values);

// The tries that a gate allows.
int attemptsAt(EditorGate gate);

}  // namespace brindle::menu
