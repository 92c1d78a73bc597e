#!/usr/bin/env bash
# A first run in a real terminal, from an empty data home: the install launcher, the notice
# screen, the progress of the installation, the configuration editor (a selection with a
# program of its own on line A), the success message, the menu started through C:\MENU.BAT,
# the selection run and the way back to the menu, and Ctrl-X back to the shell.
# Usage: install_first_run.sh <folder of the built programs>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux_work.sh"

export XDG_DATA_HOME="$work/data"
unset BRINDLE_DRIVE_C COMSPEC
drive_c="$XDG_DATA_HOME/brindlemoore/C"
marker="$work/selection-ran"

# What the user does at the shell: install, then start the menu as run.sh does.
cat >"$work/session.sh" <<SESSION
#!/usr/bin/env bash
"$bin/foldgate"
echo "INSTALLER ENDED \$?"
read -r _
cd "$drive_c"
export COMSPEC="$drive_c/COMMAND.COM"
"$drive_c/COMMAND.COM" 'C:\\MENU.BAT'
echo "BACK AT THE SHELL \$?"
sleep 600
SESSION

session=brindle
source "$(dirname "${BASH_SOURCE[0]}")/lib/terminal.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/installation.sh"

start_session "bash $work/session.sh"

# The notice screen; the install launcher has made C:\BRINDLE and placed the programs.
wait_for "Brindlemoore Installation Program"
wait_for "I M P O R T A N T"
wait_for "Press ESC to abort now, or press Space to continue"
for program in BRINDLE/MENU.EXE BRINDLE/ZK_CONF.EXE BRINDLE/ZK_SETUP.EXE BRINDLE/ZK_START.COM \
    BRINDLE/M.COM COMMAND.COM DOS/FIND.EXE DOS/XCOPY.EXE; do
    [ -x "$drive_c/$program" ] || fail "C:\\$program is missing"
    # A link to the build's program, not a copy of it.
    [ -L "$drive_c/$program" ] &&
        [ "$(cd "$(dirname "$(readlink "$drive_c/$program")")" && pwd -P)" = "$(cd "$bin" && pwd -P)" ] ||
        fail "C:\\$program is not a link into $bin"
done

# The program the new selection runs: C:\TOOLS\HELLO.COM.
mkdir -p "$drive_c/TOOLS"
cat >"$drive_c/TOOLS/HELLO.COM" <<HELLO
#!/bin/sh
echo "HELLO FROM THE SELECTION"
pwd > "$marker"
sleep 1
HELLO
chmod +x "$drive_c/TOOLS/HELLO.COM"

keys Space
wait_for "Installation is currently:"
wait_for "Brindlemoore Install For Version 1 to 1.9"
wait_for "Finished Installation" 900
wait_for "Press any key to continue..."
for file in MENU.CFG MENU.MNU SUBMENU.A SUBMENU.Z SUBMENU.VSP MENU.BAT; do
    [ -f "$drive_c/BRINDLE/$file" ] || fail "C:\\BRINDLE\\$file is missing"
done
[ -f "$drive_c/MENU.BAT" ] || fail "C:\\MENU.BAT is missing"
# A fresh C: with its data files and the links takes at most 2 MB.
size=$(du -sk "$drive_c" | cut -f1)
[ "$size" -le 2048 ] || fail "a fresh C: takes $size KiB"
keys x

# The configuration editor: submenu editor, selection A, line A with a program of its own.
give_selection_a_program "Hello" "C" "\\TOOLS" "HELLO"
keys Escape

wait_for "Brindlemoore Installation Was A Success!"
wait_for "INSTALLER ENDED 0"
keys Enter

# The menu, started through C:\MENU.BAT and the launcher, shows the new selection.
wait_for "Welcome To The Main Menu"
wait_for "Hello"
keys a
wait_for "HELLO FROM THE SELECTION"
[ -f "$marker" ] || fail "the selection's program did not run"
[ "$(cat "$marker")" = "$(cd "$drive_c/TOOLS" && pwd -P)" ] || [ "$(cat "$marker")" = "$drive_c/TOOLS" ] ||
    fail "the selection ran in $(cat "$marker"), not in C:\\TOOLS"
wait_without "HELLO FROM THE SELECTION"
wait_for "Welcome To The Main Menu"

# Ctrl-X (no exit password): back to the shell through the start batch file.
keys C-x
wait_for "BACK AT THE SHELL"
echo "install and first run: passed"
