# What the end-to-end scripts share about an installation on drive C:.
#
# A prepared installation: the menu, the launcher and the interpreter copied in under their DOS
# names, C:\MENU.BAT as the installer writes it, and MENU.CFG and MENU.MNU with one selection A
# and, unless set, no passwords.
# Usage: prepare_installation <bin folder> <drive C: folder> <menu title> <selection title>
#                             <selection folder, DOS form> <selection program line>
# Settings for MENU.CFG (write_menu_files configuration), such as startup-password=OPEN, and
# further selections ('B|title|drive|folder|program|password') may be set in the arrays
# $installation_settings and $installation_selections beforehand.
prepare_installation() {
    local bin=$1 drive_c=$2
    local home="$drive_c/BRINDLE" write="$bin/../tests/write_menu_files"
    mkdir -p "$home"
    cp "$bin/menu" "$home/MENU.EXE"
    cp "$bin/zk_start" "$home/ZK_START.COM"
    cp "$bin/command_com" "$drive_c/COMMAND.COM"
    printf 'echo off\r\n:Top\r\nC:\r\nCD\\BRINDLE\r\nZK_START.COM\r\ncd\\\r\n' >"$drive_c/MENU.BAT"
    "$write" configuration "$home/MENU.CFG" "title=$3" ${installation_settings[@]+"${installation_settings[@]}"}
    "$write" selections "$home/MENU.MNU" 26 "A|$4|C|$5|$6" \
        ${installation_selections[@]+"${installation_selections[@]}"}
}

# The script a tmux session runs to log in to the installation: C:\MENU.BAT under the
# interpreter in C:\, then a line that tells the shell has control again (with the status) and a
# long sleep, so that the pane stays to be read. Further lines (exports) go before the start.
# Usage: write_session_script <file> <drive C: folder> [line ...]
write_session_script() {
    local file=$1 drive_c=$2
    shift 2
    {
        echo '#!/usr/bin/env bash'
        echo "export BRINDLE_DRIVE_C=\"$drive_c\""
        echo "export COMSPEC='C:\\COMMAND.COM'"
        [ $# -eq 0 ] || printf '%s\n' "$@"
        echo "cd \"$drive_c\""
        echo "\"$drive_c/COMMAND.COM\" 'C:\\MENU.BAT'"
        echo 'echo "BACK AT THE SHELL $?"'
        echo 'sleep 600'
    } >"$file"
}

# In the configuration editor, from its main screen and back to it: selection A of the main menu
# gets a program of its own on its line A.
# Usage: give_selection_a_program <description> <drive> <folder, DOS form> <program line>
give_selection_a_program() {
    wait_for "Modify/Create Main Menu"
    keys b
    wait_for "Which Sub To Edit?"
    keys a
    wait_for "Program Description"
    keys a
    type_line "$1"
    type_line "$2"
    type_line "$3"
    type_line "$4"
    wait_for "$3"
    keys Escape
    wait_for "Which Sub To Edit?"
    wait_for "$1"
    keys Escape
    wait_for "Modify/Create Main Menu"
}
