#!/usr/bin/env bash
# The installer's screens in a real terminal: after a resize the "Finished Installation"
# screen comes back whole (frame, title, progress box), and an error report that falls on
# row 25 scrolls the screen up as DOS did. The interpreter that COMSPEC names removes itself
# at "del menu.cfg", so that the configuration editor cannot be started.
# Usage: installer_screens.sh <folder of the built programs>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux_work.sh"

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

# A resize: the screen model is painted whole, also what the commands painted over.
resize_and_back
wait_for_row 1 "Brindlemoore Installation Program"
wait_for_row 3 "Brindlemoore Install For Version 1 to 1.9"
wait_for_row 20 "Installation is currently:"
wait_for_row 21 "Finished Installation"
wait_for_row 24 "Press any key to continue..."

# The editor cannot start: the report goes on row 25 and scrolls the screen up twice.
keys x
wait_for "Hit any key to return to system"
wait_for_row 23 "Illegal function call in module zk_setup at address RunConfigurationEditor"
wait_for_row 24 "Hit any key to return to system"
wait_for_row 22 "Press any key to continue..."  # the frame's bottom, two rows up
wait_for_row 19 "Finished Installation"
wait_for_row 1 "Brindlemoore Install For Version 1 to 1.9"
[ -z "$(row 25 | tr -d ' ')" ] || fail "row 25 is not blank"
keys x
wait_for "INSTALLER ENDED 1"
echo "installer screens: passed"
