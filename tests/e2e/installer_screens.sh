#!/usr/bin/env bash
# The installer's screens in a real terminal: after a resize the "Finished Installation"
# screen comes back whole (frame, title, progress box), and an error report that falls on
# row 25 scrolls the screen up as DOS did. The interpreter that COMSPEC names removes itself
# at "del menu.cfg", so that the configuration editor cannot be started.
# Usage: installer_screens.sh <folder of the built programs>
set -euo pipefail
bin=$(cd "${1:?usage: $0 <bin folder>}" && pwd)
command -v tmux >/dev/null || { echo "tmux is needed for this test"; exit 1; }

work=$(mktemp -d)
socket="$work/tmux.socket"
cleanup() {
    tmux -S "$socket" kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

export XDG_DATA_HOME="$work/data"
unset BRINDLE_DRIVE_C
interpreter="$work/vanishing-interpreter"
cat >"$interpreter" <<WRAPPER
#!/bin/sh
[ "\$*" = "/C del menu.cfg" ] && rm -f "\$0"
exec "$bin/command_com" "\$@"
WRAPPER
chmod +x "$interpreter"

cat >"$work/session.sh" <<SESSION
#!/usr/bin/env bash
COMSPEC="$interpreter" "$bin/foldgate"
echo "INSTALLER ENDED \$?"
sleep 600
SESSION

session=brindle
source "$(dirname "${BASH_SOURCE[0]}")/lib/terminal.sh"
row() { capture | sed -n "${1}p"; }

start_session "bash $work/session.sh"
wait_for "Press ESC to abort now, or press Space to continue"
keys Space
wait_for "Press any key to continue..." 900
[ ! -e "$interpreter" ] || fail "the interpreter was not asked to delete menu.cfg"

# A resize, larger and back: the screen model is painted whole, also what the commands
# painted over.
for size in "100 30" "80 25"; do
    read -r columns rows <<<"$size"
    tmux -S "$socket" resize-window -t "$session" -x "$columns" -y "$rows"
    wait_for "Brindlemoore Install For Version 1 to 1.9"
    wait_for "Installation is currently:"
    wait_for "Brindlemoore Installation Program"
    row 21 | grep -qF "Finished Installation" || fail "row 21 lost its message at $size"
    row 24 | grep -qF "Press any key to continue..." || fail "row 24 lost its text at $size"
done

# The editor cannot start: the report goes on row 25 and scrolls the screen up twice.
keys x
wait_for "Hit any key to return to system"
row 23 | grep -qF "Illegal function call in module zk_setup at address RunConfigurationEditor" ||
    fail "the report is not on row 23 after the scroll"
row 24 | grep -qF "Hit any key to return to system" || fail "the prompt is not on row 24"
row 22 | grep -qF "Press any key to continue..." || fail "the frame's bottom did not move up"
row 19 | grep -qF "Finished Installation" || fail "the progress box did not move up"
row 1 | grep -qF "Brindlemoore Install For Version 1 to 1.9" || fail "row 3 did not become row 1"
[ -z "$(row 25 | tr -d ' ')" ] || fail "row 25 is not blank"
keys x
wait_for "INSTALLER ENDED 1"
echo "installer screens: passed"
