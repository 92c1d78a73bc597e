#!/usr/bin/env bash
# Click reporting in a real terminal (tmux): on while the menu waits for a key, off while a
# selection's program has the terminal, off again after the menu was killed (SIGKILL, which
# leaves it no way to turn it off itself) and at the shell after Ctrl-X; BRINDLE_MOUSE=0 keeps
# it off at the menu too.
# Usage: mouse_reporting.sh <folder of the built programs>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux_work.sh"

drive_c="$work/C"
home="$drive_c/BRINDLE"
source "$(dirname "${BASH_SOURCE[0]}")/lib/installation.sh"
prepare_installation "$bin" "$drive_c" "Mouse Menu" "Hello Program" '\TOOLS' HELLO
mkdir -p "$drive_c/TOOLS"
cat >"$drive_c/TOOLS/HELLO.COM" <<'HELLO'
#!/bin/sh
echo "THE SELECTION RUNS"
read answer
HELLO
chmod +x "$drive_c/TOOLS/HELLO.COM"

source "$(dirname "${BASH_SOURCE[0]}")/lib/terminal.sh"

# What the pane asks of the mouse: normal tracking and the SGR encoding, 1 for on.
mouse_modes() {
    tmux -S "$socket" display -p -t "$session" '#{mouse_standard_flag} #{mouse_sgr_flag}'
}
expect_modes() {
    local expected=$1 when=$2
    [ "$(mouse_modes)" = "$expected" ] || fail "$when: the mouse modes are $(mouse_modes), not $expected"
    echo "$when: $expected"
}
wait_for_modes() {
    local expected=$1 when=$2
    for ((i = 0; i < 100; i++)); do
        [ "$(mouse_modes)" = "$expected" ] && break
        sleep 0.1
    done
    expect_modes "$expected" "$when"
}

session=mouse
write_session_script "$work/session.sh" "$drive_c"
start_session "bash $work/session.sh"
wait_for "Mouse Menu"
wait_for "Hello Program"
expect_modes "1 1" "at the menu"

keys a
wait_for "THE SELECTION RUNS"
expect_modes "0 0" "while the selection runs"
keys Enter
wait_for "Mouse Menu"
wait_for_modes "1 1" "at the menu again"

# Killed, the menu cannot turn it off: the launcher does, before it says that it starts the menu
# again a second later.
menu_pid=$(foreground_pid "$home/MENU.EXE")
[ -n "$menu_pid" ] || fail "no menu process"
kill -KILL "$menu_pid"
wait_for "ended without a choice"
expect_modes "0 0" "after the menu was killed"
wait_for "Mouse Menu"
wait_for_modes "1 1" "at the menu started again"

keys C-x
wait_for "BACK AT THE SHELL 0"
expect_modes "0 0" "at the shell"

session=no-mouse
write_session_script "$work/no-mouse.sh" "$drive_c" "export BRINDLE_MOUSE=0"
start_session "bash $work/no-mouse.sh"
wait_for "Mouse Menu"
wait_for "Hello Program"
expect_modes "0 0" "at the menu with BRINDLE_MOUSE=0"
echo "mouse reporting: passed"
