#!/usr/bin/env bash
# What follows the menu's exit in a session of brindlemoore: by default nothing (the command
# ends, so a login session ends with it); with BRINDLE_AFTER_EXIT=shell a login shell.
# Usage: after_exit_shell.sh <folder of the built programs>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux_work.sh"
command -v python3 >/dev/null || { echo "python3 is needed for this test"; exit 1; }

drive_c="$work/C"
source "$(dirname "${BASH_SOURCE[0]}")/lib/installation.sh"
prepare_installation "$bin" "$drive_c" "After Exit Menu" "Nothing Here" '\' NOTHING

source "$(dirname "${BASH_SOURCE[0]}")/lib/terminal.sh"
# Runs brindlemoore in a new session (with the variable's value, "" for unset), then leaves the
# menu with Ctrl-X; what the shell typed afterwards shows tells whether a shell took over. Once
# brindlemoore has ended, the session script reads the lines typed and shows each.
leave_menu() {
    session=$1
    cat >"$work/$session.sh" <<SESSION
#!/usr/bin/env bash
export BRINDLE_DRIVE_C="$drive_c" HOME="$work" ENV=/dev/null
unset BRINDLE_AFTER_EXIT
[ -n "$2" ] && export BRINDLE_AFTER_EXIT="$2"
"$bin/brindlemoore"
echo "BRINDLEMOORE ENDED \$?"
while IFS= read -r line; do echo "THE SCRIPT READ: \$line"; done
sleep 600
SESSION
    start_session "bash $work/$session.sh"
    wait_for "After Exit Menu"
    keys C-x
    wait_for "exit batch ran"
}

leave_menu plain ""
wait_for "BRINDLEMOORE ENDED 0"
type_line 'echo SHELL-$((6*7))'
# The line went to the script, so no shell read it; none may run on the terminal either.
wait_for 'THE SCRIPT READ: echo SHELL-$((6*7))'
capture | grep -qF "SHELL-42" && fail "a shell took over after the menu's exit"
on_terminal=$(ps -o comm= -t "$(tmux -S "$socket" display -p -t "$session" '#{pane_tty}')")
[ "$on_terminal" = bash ] || fail "after the menu's exit the terminal runs: $on_terminal"

leave_menu shell shell
type_line 'echo SHELL-$((6*7))'
wait_for "SHELL-42"
capture | grep -qF "BRINDLEMOORE ENDED" && fail "brindlemoore ended instead of starting the shell"
echo "after the exit: passed"
