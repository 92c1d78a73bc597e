#!/usr/bin/env bash
# Selections whose programs are real DOS programs, in a real terminal: the menu's selection runs
# a .COM in DOSBox (headless), the file it writes lands in the selection's folder on drive C:,
# and the menu comes back; a DOS program that never ends is stopped by Ctrl-C in the terminal
# and the menu comes back too.
# Usage: dos_selection.sh <folder of the built programs>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux_work.sh"
command -v python3 >/dev/null || { echo "python3 is needed for this test"; exit 1; }
command -v dosbox >/dev/null || { echo "skipped: DOSBox is not installed (Debian package dosbox)"; exit 77; }

drive_c="$work/C"
source "$(dirname "${BASH_SOURCE[0]}")/lib/installation.sh"
prepare_installation "$bin" "$drive_c" "DOS Program Menu" "Tail Writer" '\GAMES' 'WRITER HELLO DOS'
mkdir -p "$drive_c/GAMES" "$work/tmp"
"$bin/../tests/write_dos_program" com 3 OUT.TXT "$drive_c/GAMES/WRITER.COM"

write_session_script "$work/session.sh" "$drive_c" \
    'export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy' 'unset BRINDLE_DOSBOX' \
    "export TMPDIR=\"$work/tmp\" HOME=\"$work\""

session=dosprogram
source "$(dirname "${BASH_SOURCE[0]}")/lib/terminal.sh"
start_session "bash $work/session.sh"
wait_for "DOS Program Menu"

# DOSBox's run folder is in TMPDIR, so its command line names this test's folder.
running() { pgrep -f "dosbox.*$work/tmp" >/dev/null 2>&1; }

# The .COM runs in DOSBox in C:\GAMES with its arguments, and the menu comes back.
keys a
for ((i = 0; i < 600; i++)); do
    [ -f "$drive_c/GAMES/OUT.TXT" ] && break
    sleep 0.1
done
[ -f "$drive_c/GAMES/OUT.TXT" ] || fail "the DOS program wrote no OUT.TXT in C:\\GAMES"
[ "$(cat "$drive_c/GAMES/OUT.TXT")" = " HELLO DOS" ] ||
    fail "the DOS program was given '$(cat "$drive_c/GAMES/OUT.TXT")'"
# The menu is back once DOSBox has gone and MENU.EXE runs again and has drawn its screen (the
# screen may still show the old menu while DOSBox runs: the DOS program draws nothing here).
menu_back() {
    for ((i = 0; i < 600; i++)); do
        ! running && [ -n "$(foreground_pid "$drive_c/BRINDLE/MENU.EXE")" ] && break
        sleep 0.1
    done
    running && fail "DOSBox still runs"
    wait_for "Tail Writer"
}
menu_back
capture | grep -qF "BACK AT THE SHELL" && fail "the selection ended the session"

# A DOS program that never ends: Ctrl-C in the terminal stops DOSBox, and the menu comes back.
# The program writes a file before it runs on, so Ctrl-C comes once DOSBox runs it.
"$bin/../tests/write_dos_program" endless RUNNING.TXT "$drive_c/GAMES/WRITER.COM"
keys a
wait_without "Tail Writer"
for ((i = 0; i < 600; i++)); do
    running && [ -f "$drive_c/GAMES/RUNNING.TXT" ] && break
    sleep 0.1
done
running || fail "DOSBox never started for the endless program"
[ -f "$drive_c/GAMES/RUNNING.TXT" ] || fail "DOSBox never ran the endless program"
keys C-c
menu_back
capture | grep -qF "BACK AT THE SHELL" && fail "Ctrl-C in the DOS program reached the shell"
echo "DOS program selection: passed"
