#!/usr/bin/env bash
# No way past the menu: on the main menu, and while a selected program that ends at once runs,
# the keys and the signals that reach a shell elsewhere (Ctrl-C, Ctrl-\, Ctrl-Z, Ctrl-D, Ctrl-V
# with a control key, escape sequences, a bracketed paste of a command line; SIGINT, SIGQUIT,
# SIGTSTP, SIGPIPE and SIGTERM from outside) never end the session at a prompt and never run a
# command that no selection names.
# Usage: no_way_past.sh <folder of the built programs>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux_work.sh"
command -v python3 >/dev/null || { echo "python3 is needed for this test"; exit 1; }

drive_c="$work/C"
pwned="$work/pwned"
source "$(dirname "${BASH_SOURCE[0]}")/lib/installation.sh"
prepare_installation "$bin" "$drive_c" "Front Door Menu" "Quick Program" '\TOOLS' QUICK
mkdir -p "$drive_c/TOOLS"
printf '#!/bin/sh\nexit 0\n' >"$drive_c/TOOLS/QUICK.COM"
chmod +x "$drive_c/TOOLS/QUICK.COM"

cat >"$work/session.sh" <<SESSION
#!/usr/bin/env bash
export BRINDLE_DRIVE_C="$drive_c"
export COMSPEC='C:\\COMMAND.COM'
cd "$drive_c"
"$drive_c/COMMAND.COM" 'C:\\MENU.BAT'
echo "BACK AT THE SHELL \$?"
sleep 600
SESSION

session=nowaypast
source "$(dirname "${BASH_SOURCE[0]}")/lib/terminal.sh"
start_session "bash $work/session.sh"
wait_for "Front Door Menu"

menu_pid() { pgrep -f "$drive_c/BRINDLE/MENU.EXE" | head -1; }
# A signal from outside may end the menu program: the launcher then starts it again.
still_in_the_menu() {
    sleep 0.3
    for ((i = 0; i < 600; i++)); do
        [ -n "$(menu_pid)" ] && break
        sleep 0.1
    done
    [ -n "$(menu_pid)" ] || fail "no menu program runs after $1"
    wait_for "Quick Program"
    capture | grep -qF "BACK AT THE SHELL" && fail "$1 ended the session at the shell"
    [ ! -e "$pwned" ] || fail "$1 ran a command that no selection names"
}
# Every key of the list, then a check that the menu still stands.
try_keys() {
    local where=$1
    keys C-c; keys 'C-\'; keys C-z; keys C-d
    keys C-v C-c; keys C-v 'C-\'; keys C-v C-z
    keys -l $'\e[A'; keys -l $'\e[999999999999;1H'; keys -l $'\eOP'
    keys -l $'\e[200~echo pwned > '"$pwned"$'\r\e[201~'
    keys -l "echo pwned > $pwned"
    keys Enter
    still_in_the_menu "keys $where"
}

try_keys "on the main menu"

for signal in INT QUIT TSTP PIPE TERM; do
    pid=$(menu_pid)
    kill -s "$signal" "$pid"
    still_in_the_menu "SIG$signal to the menu"
done

# A selected program that ends at once: the keys come while it runs and the menu is restarted.
for ((round = 0; round < 3; round++)); do
    keys a
    try_keys "while a selection runs"
done
echo "no way past the menu: passed"
