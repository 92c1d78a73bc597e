#!/usr/bin/env bash
# One selection's round trip in a real terminal, in a prepared installation: the start batch
# file runs the launcher, the menu runs a selection whose program writes a file and is
# stopped with Ctrl-C, the menu comes back (and stays through Ctrl-C and Ctrl-\ of its own),
# and Ctrl-X leaves through EXIT2DOS.BAT to the shell.
# Usage: selection_roundtrip.sh <folder of the built programs>
set -euo pipefail
bin=$(cd "${1:?usage: $0 <bin folder>}" && pwd)
command -v tmux >/dev/null || { echo "tmux is needed for this test"; exit 1; }
command -v python3 >/dev/null || { echo "python3 is needed for this test"; exit 1; }

work=$(mktemp -d)
socket="$work/tmux.socket"
cleanup() {
    tmux -S "$socket" kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

drive_c="$work/C"
home="$drive_c/BRINDLE"
marker="$work/selection-ran"
mkdir -p "$home" "$drive_c/TOOLS"
cp "$bin/menu" "$home/MENU.EXE"
cp "$bin/zk_start" "$home/ZK_START.COM"
cp "$bin/command_com" "$drive_c/COMMAND.COM"
printf 'echo off\r\n:Top\r\nC:\r\nCD\\BRINDLE\r\nZK_START.COM\r\ncd\\\r\n' >"$drive_c/MENU.BAT"

# MENU.CFG and MENU.MNU: no passwords, one selection A that runs C:\TOOLS\HELLO.COM.
python3 - "$home" <<'PYTHON'
import struct, sys
home = sys.argv[1]
def text(value, width):
    return value.encode("ascii").ljust(width, b" ")
config = (text("Brindlemoore", 15) + text("1.00", 5) + text("", 33) + text("01-01-1992", 10)
          + text("", 45) + struct.pack("<4h", 1, 15, 14, 7) + text("echo exit batch ran", 25)
          + text("N", 1) + text("Round Trip Menu", 40) + text("Choose one", 30)
          + text("\\BRINDLE", 25) + text("C", 1))
assert len(config) == 238
open(home + "/MENU.CFG", "wb").write(config)
records = b""
for letter in "ABCDEFGHIJKLMNOPQRSTUVWXYZ":
    if letter == "A":
        records += (text("A", 1) + text("Hello Program", 25) + text("C", 1) + text("\\TOOLS", 40)
                    + text("HELLO", 25) + text("", 15))
    else:
        records += text(letter, 1) + text("", 106)
open(home + "/MENU.MNU", "wb").write(records)
PYTHON

cat >"$drive_c/TOOLS/HELLO.COM" <<HELLO
#!/bin/sh
pwd > "$marker"
echo "HELLO FROM THE SELECTION"
sleep 60
HELLO
chmod +x "$drive_c/TOOLS/HELLO.COM"

cat >"$work/session.sh" <<SESSION
#!/usr/bin/env bash
export BRINDLE_DRIVE_C="$drive_c"
export COMSPEC='C:\\COMMAND.COM'
cd "$drive_c"
"$drive_c/COMMAND.COM" 'C:\\MENU.BAT'
echo "BACK AT THE SHELL \$?"
sleep 600
SESSION

session=roundtrip
source "$(dirname "${BASH_SOURCE[0]}")/lib/terminal.sh"

start_session "bash $work/session.sh"

wait_for "Round Trip Menu"
wait_for "Hello Program"

# Keyboard signals on the menu screen are keys there, not a way out.
keys C-c
keys 'C-\'
keys C-z
sleep 0.5
capture | grep -qF "BACK AT THE SHELL" && fail "a keyboard signal ended the menu"
wait_for "Round Trip Menu"

# The selection: its program runs in C:\TOOLS with a normal terminal; Ctrl-C stops only it.
keys a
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
wait_for "EXIT BATCH RAN"
wait_for "BACK AT THE SHELL 0"
for file in EXIT2DOS.XXX EXIT2DOS.BAT; do
    [ ! -e "$home/$file" ] || fail "$file was left behind"
done
echo "selection round trip: passed"
