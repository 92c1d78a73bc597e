# A prepared installation on drive C: for the end-to-end scripts: the menu, the launcher and the
# interpreter copied in under their DOS names, C:\MENU.BAT as the installer writes it, and
# MENU.CFG and MENU.MNU with one selection A and, unless set, no passwords.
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
