#!/usr/bin/env bash
# One selection's round trip in a real terminal, in a prepared installation: the start batch
# file runs the launcher, the menu runs a selection whose program writes a file and is
# stopped with Ctrl-C, the menu comes back (and stays through Ctrl-C and Ctrl-\ of its own),
# and Ctrl-X leaves through EXIT2DOS.BAT to the shell.
# Usage: selection_roundtrip.sh <folder of the built programs>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux_work.sh"
command -v python3 >/dev/null || { echo "python3 is needed for this test"; exit 1; }

drive_c="$work/C"
home="$drive_c/BRINDLE"
marker="$work/selection-ran"
source "$(dirname "${BASH_SOURCE[0]}")/lib/installation.sh"
prepare_installation "$bin" "$drive_c" "Round Trip Menu" "Hello Program" '\TOOLS' HELLO
mkdir -p "$drive_c/TOOLS"

cat >"$drive_c/TOOLS/HELLO.COM" <<HELLO
#!/bin/sh
pwd > "$marker"
echo "HELLO FROM THE SELECTION"
sleep 60
HELLO
chmod +x "$drive_c/TOOLS/HELLO.COM"

write_session_script "$work/session.sh" "$drive_c"

session=roundtrip
source "$(dirname "${BASH_SOURCE[0]}")/lib/terminal.sh"

start_session "bash $work/session.sh"

wait_for "Round Trip Menu"
wait_for "Hello Program"

# Keyboard signals on the menu screen are keys there, not a way out: the menu takes them, and
# the key after them runs the selection.
keys C-c
keys 'C-\'
keys C-z

# The selection: its program runs in C:\TOOLS with a normal terminal; Ctrl-C stops only it.
keys a
for ((i = 0; i < 600; i++)); do
    capture | grep -qF "BACK AT THE SHELL" && fail "a keyboard signal ended the menu"
    capture | grep -qF "HELLO FROM THE SELECTION" && break
    sleep 0.1
done
wait_for "HELLO FROM THE SELECTION"
[ -f "$marker" ] || fail "the selection's program did not run"
[ "$(cat "$marker")" = "$(cd "$drive_c/TOOLS" && pwd -P)" ] ||
    fail "the selection ran in $(cat "$marker"), not in C:\\TOOLS"
keys C-c
wait_for "Round Trip Menu"
capture | grep -qF "BACK AT THE SHELL" && fail "Ctrl-C in the program reached the shell"
[ ! -e "$home/Shell.bat" ] && [ ! -e "$home/SHELL.BAT" ] || fail "Shell.bat was left behind"

# Ctrl-X without an exit password: EXIT2DOS.BAT runs, then the start batch file ends.
keys C-x
wait_for "exit batch ran"  # the exit command runs in the case it was typed
wait_for "BACK AT THE SHELL 0"
for file in EXIT2DOS.XXX EXIT2DOS.BAT; do
    [ ! -e "$home/$file" ] || fail "$file was left behind"
done
echo "selection round trip: passed"
