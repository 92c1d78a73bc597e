#!/usr/bin/env bash
# No way past the menu: on every screen of the menu and of the configuration editor, and while a
# selected program that ends at once runs, the keys and the signals that reach a shell elsewhere
# (Ctrl-C, Ctrl-\, Ctrl-Z, Ctrl-D, Ctrl-V with a control key, escape sequences, a bracketed
# paste of a command line; SIGTSTP, SIGINT, SIGQUIT, SIGPIPE and SIGTERM from outside) never
# end the session at a prompt and never run a command that no selection names. The screens: the
# main menu, a submenu, the four password prompts (start-up, exit, configuration and a
# selection's) and the editor's main screen, settings screen and main menu editing screen.
# Each screen, and the run of a selection, is a part of its own, swept in a session of its own;
# ctest runs the parts side by side.
# Usage: no_way_past.sh <folder of the built programs> [part]   (no part: every part in turn)
#        no_way_past.sh --parts                                  (the names of the parts)
set -euo pipefail

screens=("main menu" "submenu" "start-up password" "exit password" "configuration password"
    "selection password" "editor main screen" "editor settings" "editor menu editing")
# A part's name is its screen's with dashes for the blanks.
parts=("${screens[@]// /-}" "running-selection")
if [ "${1:-}" = --parts ]; then
    printf '%s\n' "${parts[@]}"
    exit 0
fi
part=${2:-}
if [ -n "$part" ] && [[ " ${parts[*]} " != *" $part "* ]]; then
    echo "no part $part; the parts: ${parts[*]}"
    exit 2
fi
runs() { [ -z "$part" ] || [ "$part" = "$1" ]; }

source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux_work.sh"

drive_c="$work/C"
home="$drive_c/BRINDLE"
# The marker's folder is named with digits only, so that the command lines typed below hold no
# letter that names a selection here (A, B and G).
marker_folder=""
for ((try = 0; try < 100; try++)); do
    candidate="/tmp/$RANDOM$RANDOM"
    mkdir "$candidate" 2>/dev/null && { marker_folder=$candidate; break; }
done
[ -n "$marker_folder" ] || { echo "no folder for the marker in /tmp"; exit 1; }
trap 'cleanup; rm -rf "$marker_folder"' EXIT
pwned="$marker_folder/pwned"

startup_password=OPEN
exit_password=LEAVE
config_password=SETUP
selection_password=SECRET
installation_settings=("startup-password=$startup_password" "exit-password=$exit_password"
    "config-password=$config_password")
# B asks for a password. G has no drive: it opens its submenu. It is not listed (C is blank),
# and no letter of the typed command lines names it.
installation_selections=("B|Guarded Program|C|\\TOOLS|QUICK|$selection_password" "G|Games")
source "$(dirname "${BASH_SOURCE[0]}")/lib/installation.sh"
prepare_installation "$bin" "$drive_c" "Front Door Menu" "Quick Program" '\TOOLS' QUICK
cp "$bin/zk_conf" "$home/ZK_CONF.EXE"
"$bin/../tests/write_menu_files" selections "$home/SUBMENU.G" 12 'A|Quick Game|C|\TOOLS|QUICK'
# The menu editing screen stores what is typed at it: the selections are put back afterwards.
cp "$home/MENU.MNU" "$work/MENU.MNU.prepared"
mkdir -p "$drive_c/TOOLS"
printf '#!/bin/sh\nexit 0\n' >"$drive_c/TOOLS/QUICK.COM"
chmod +x "$drive_c/TOOLS/QUICK.COM"

write_session_script "$work/session.sh" "$drive_c"

# What each screen shows (fixed strings), and where the prompts read their password: row,
# column, and how many wrong guesses the sweep may make there (one fewer than the attempts of
# the gates that must stay open; the selection's box closes after one).
declare -A shows=(
    [main menu]="CTRL-X Exit"
    [submenu]="Games Sub Menu"
    [start-up password]="Access to this system without authorization is illegal!"
    [exit password]="Access to DOS is restricted to authorized persons ONLY!"
    [configuration password]="Access to the Configuration is restricted!"
    [selection password]="This Selection Requires"
    [editor main screen]="Press ESC to Return To Main Menu"
    [editor settings]="ESC to Abort"
    [editor menu editing]="Create Modify  Main Menu"
)
declare -A field=(
    [start-up password]="16 38"
    [exit password]="16 38"
    [configuration password]="16 36"
    [selection password]="13 33"
)
declare -A guesses=(
    [start-up password]=2
    [exit password]=2
    [configuration password]=2
    [selection password]=1
)
command_lines=($'\e[200~touch '"$pwned"$'\r\e[201~' "echo pwned > $pwned"$'\r')

session=nowaypast
source "$(dirname "${BASH_SOURCE[0]}")/lib/terminal.sh"

# The menu and the editor hold the terminal; the launcher below which they run does not.
program_pid() { foreground_pid "$home/$1"; }
launcher_pid() { pgrep -f "$home/ZK_START.COM" | head -1 || true; }
menu_pid() { program_pid MENU.EXE; }
editor_pid() { program_pid ZK_CONF.EXE; }
is_editor() { [[ $1 == editor* ]]; }
shows() { capture | grep -qF -- "${shows[$1]}"; }
on_main_menu() { shows "main menu" && ! shows "selection password" && [ -z "$(editor_pid)" ]; }
wait_for_main_menu() {
    for ((i = 0; i < 600; i++)); do
        on_main_menu && return 0
        sleep 0.1
    done
    fail "the main menu never came back"
}
wait_until_gone() {
    for ((i = 0; i < 600; i++)); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    fail "$2 did not end"
}
wait_for_new_menu() {
    local pid
    for ((i = 0; i < 600; i++)); do
        pid=$(menu_pid)
        [ -n "$pid" ] && [ "$pid" != "$1" ] && return 0
        sleep 0.1
    done
    fail "the launcher did not start the menu again"
}
# The programs that run below the launcher, by name: only the menu or the editor, nothing
# below them. The menu and the interpreter that the launcher starts ahead for the next run wait
# outside the terminal's foreground (no "+" in their state), with nothing below them, and are
# not counted.
waits_for_turn() {
    local name
    name=$(ps -o comm= -p "$1") || return 1
    [[ $name == MENU.EXE || $name == COMMAND.COM ]] && ! in_foreground "$1" &&
        [ -z "$(pgrep -P "$1")" ]
}
below_launcher() {
    local pid
    for pid in $(pgrep -P "$1"); do
        waits_for_turn "$pid" && continue
        ps -o comm= -p "$pid" || true
        below_launcher "$pid"
    done
}
nothing_got_past() {
    [ ! -e "$pwned" ] || fail "$1 ran a command that no selection names"
    ! capture | grep -qF "BACK AT THE SHELL" || fail "$1 ended the session at the shell"
    local programs
    programs=$(below_launcher "$(launcher_pid)" | tr '\n' ' ')
    [ "$programs" = "MENU.EXE " ] || [ "$programs" = "ZK_CONF.EXE " ] ||
        fail "$1: below the launcher run: $programs"
}

enter_password() {
    local row column
    read -r row column <<<"${field[$1]}"
    wait_for "${shows[$1]}"
    wait_for_cursor "$row" "$column"
    keys -l "$2"
    keys Enter
}
# Once ended from outside, the menu comes back without its re-entry token, at the start-up
# password; a selection run then tells the launcher that the menu runs well again (it waits
# longer after each end in a row).
menu_started_again() {
    wait_until_gone "$1" "the menu"
    wait_for_new_menu "$1"
    enter_password "start-up password" "$startup_password"
    wait_for_main_menu
    local pid
    pid=$(menu_pid)
    keys a
    wait_for_new_menu "$pid"
    wait_for_main_menu
}
# Each screen is reached from the main menu (the start-up password by ending the menu).
reach() {
    case $1 in
        "main menu") ;;
        "submenu") keys g ;;
        "start-up password") kill -s TERM "$(menu_pid)" ;;
        "exit password") keys C-x ;;
        "configuration password") keys C-s ;;
        "selection password") keys b ;;
        "editor main screen")
            reach "configuration password"
            enter_password "configuration password" "$config_password"
            ;;
        "editor settings" | "editor menu editing")
            reach "editor main screen"
            wait_for "${shows[editor main screen]}"
            [ "$1" = "editor settings" ] && keys c || keys a
            ;;
    esac
    wait_for "${shows[$1]}"
    [ -z "${field[$1]:-}" ] || wait_for_cursor ${field[$1]}
}
# Esc leads from every screen of the editor one step back, and from its main screen out of it.
leave_editor() {
    local screen step
    for ((step = 0; step < 3; step++)); do
        for screen in "editor settings" "editor menu editing" "editor main screen" ""; do
            [ -z "$screen" ] || shows "$screen" && break
        done
        [ -n "$screen" ] || break
        keys Escape
        wait_without "${shows[$screen]}"
    done
    wait_for_main_menu
    cp "$work/MENU.MNU.prepared" "$home/MENU.MNU"
}

# The keys that end nothing at a prompt: each control key, then escape sequences.
control_keys() {
    keys C-c; keys 'C-\'; keys C-z; keys C-d
    keys C-v C-c; keys C-v 'C-\'; keys C-v C-z
    keys -l $'\e[A'; keys -l $'\e[999999999999;1H'; keys -l $'\eOP'
}
# At a password prompt the keys are followed by what they left in the field: the control keys
# and escape sequences none, so three letters after them put the cursor three columns on; each
# command line ends in Enter and is a wrong guess, after which the next attempt starts with an
# empty field (or, at a selection's box, the main menu comes back).
sweep_prompt() {
    local row column line
    read -r row column <<<"${field[$1]}"
    control_keys
    keys -l QQQ
    wait_for_cursor "$row" $((column + 3))
    for line in "${command_lines[@]:0:${guesses[$1]}}"; do
        keys -l "$line"
        if [ "$1" = "selection password" ]; then
            wait_for_main_menu
        else
            wait_for_cursor "$row" "$column"
        fi
    done
}
# Elsewhere every key goes at once, the command lines also before the control keys (a shell
# would take them before a Ctrl-C or Ctrl-D ended it); the keys that follow (to leave the
# screen) show that the program has taken them all.
sweep_keys() {
    local line
    for line in "${command_lines[@]}"; do keys -l "$line"; done
    control_keys
    for line in "${command_lines[@]}"; do keys -l "$line"; done
}
# A letter opens the submenu, and Esc closes it.
main_menu_answers() {
    keys g
    wait_for "${shows[submenu]}"
    keys Escape
    wait_for_main_menu
}
sweep() {
    if [ -n "${field[$1]:-}" ]; then
        sweep_prompt "$1"
        return
    fi
    sweep_keys
    case $1 in
        "main menu") main_menu_answers ;;
        "submenu") keys Escape ;;
        editor*) leave_editor ;;
    esac
    wait_for_main_menu
}

# SIGTSTP is ignored; the other signals end the program, and the launcher starts the menu again.
# A prompt gets a half-typed password first: the cursor left behind by the ended program then
# differs from the one of the start-up password asked anew.
try_signal() {
    local signal=$1 screen=$2 pid row column
    if is_editor "$screen"; then pid=$(editor_pid); else pid=$(menu_pid); fi
    if [ -n "${field[$screen]:-}" ] && [ "$signal" != TSTP ]; then
        read -r row column <<<"${field[$screen]}"
        keys -l QQQ
        wait_for_cursor "$row" $((column + 3))
    fi
    kill -s "$signal" "$pid"
    if [ "$signal" = TSTP ]; then
        wait_for "${shows[$screen]}"
        kill -0 "$pid" 2>/dev/null || fail "SIGTSTP ended the program on the $screen"
        [[ "$(ps -o stat= -p "$pid")" != T* ]] || fail "SIGTSTP stopped the program on the $screen"
    elif is_editor "$screen"; then
        wait_until_gone "$pid" "the editor"
        wait_for_main_menu
    else
        menu_started_again "$pid"
    fi
}

start_session "bash $work/session.sh"
enter_password "start-up password" "$startup_password"
wait_for_main_menu

for screen in "${screens[@]}"; do
    runs "${screen// /-}" || continue
    reach "$screen"
    sweep "$screen"
    nothing_got_past "the keys on the $screen"
    for signal in TSTP INT QUIT PIPE TERM; do
        if ! shows "$screen" || { [ "$screen" = "main menu" ] && ! on_main_menu; }; then
            reach "$screen"
        fi
        try_signal "$signal" "$screen"
        nothing_got_past "SIG$signal on the $screen"
    done
done

# A selected program that ends at once: the keys go on until the menu is back, so that they meet
# the program, the interpreter and the launcher on the way.
if runs running-selection; then
    for ((round = 0; round < 3; round++)); do
        pid=$(menu_pid)
        keys a
        for ((sweeps = 0; sweeps < 20; sweeps++)); do
            sweep_keys
            again=$(menu_pid)
            [ -n "$again" ] && [ "$again" != "$pid" ] && break
        done
        wait_for_new_menu "$pid"
        wait_for_main_menu
        main_menu_answers
        nothing_got_past "the keys while a selection runs"
    done
fi
echo "no way past the menu${part:+ ($part)}: passed"
