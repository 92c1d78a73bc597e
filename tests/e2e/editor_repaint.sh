#!/usr/bin/env bash
# The main menu editor in a real terminal: a "~" reset runs two commands through the
# interpreter, and a resize after it brings back the whole screen (frame, headings, slot
# letters), not only what the editor drew after the commands.
# Usage: editor_repaint.sh <folder of the built programs>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux_work.sh"

export XDG_DATA_HOME="$work/data"
unset BRINDLE_DRIVE_C COMSPEC
drive_c="$XDG_DATA_HOME/brindlemoore/C"
# The installation, with the installer's keys from a pipe and its screen into a file.
printf ' x' | "$bin/foldgate" >"$work/installer.txt" 2>&1 ||
    { cat "$work/installer.txt"; echo "FAILED: the installation"; exit 1; }

cat >"$work/session.sh" <<SESSION
#!/usr/bin/env bash
cd "$drive_c/BRINDLE"
COMSPEC="$drive_c/COMMAND.COM" "$drive_c/BRINDLE/ZK_CONF.EXE"
echo "EDITOR ENDED \$?"
sleep 600
SESSION

session=brindle
source "$(dirname "${BASH_SOURCE[0]}")/lib/terminal.sh"
# The rows of the main menu editor that it draws before any command runs.
expect_whole_editor() {
    wait_for_row 2 "Brindlemoore 1.00"
    wait_for_row 3 "Create Modify  Main Menu"
    wait_for_row 6 "Menu Description"
    wait_for_row 8 "A)"
    wait_for_row 20 "Z)"
    wait_for_row 23 "ESC To Exit"
    wait_for_row 24 "╚══"
}

start_session "bash $work/session.sh"
wait_for "Modify/Create Main Menu"
keys a
expect_whole_editor
keys a
type_line "~"
resize_and_back
expect_whole_editor
keys Escape
wait_for "Modify/Create Main Menu"
keys Escape
wait_for "EDITOR ENDED 0"
echo "editor repaint: passed"
