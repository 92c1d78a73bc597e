#!/usr/bin/env bash
# The main menu in a real xterm on its own Xvfb display: a screenshot of the window shows the
# menu's colours in the cells they belong to (bright white title, bright yellow selection on
# blue) and the double-line box drawn as two lines.
# Usage: xterm_screenshot.sh <folder of the built programs>
set -euo pipefail
bin=$(cd "${1:?usage: $0 <bin folder>}" && pwd)
source "$(dirname "${BASH_SOURCE[0]}")/lib/x_server.sh"
require_x_tools "xvfb, xterm, x11-apps" Xvfb xterm xwd python3

drive_c="$work/C"
home="$drive_c/BRINDLE"
source "$(dirname "${BASH_SOURCE[0]}")/lib/installation.sh"
prepare_installation "$bin" "$drive_c" "Screenshot Menu" "Hello Program" '\TOOLS' HELLO

start_x_server
display=$DISPLAY

# The PC's blue, bright yellow and bright white, so that the cells' colours are known.
blue="#0000aa"
yellow="#ffff55"
white="#ffffff"
xterm -display "$display" -geometry 80x25+0+0 -bg black -fg grey -u8 -tn xterm-256color \
    -xrm "XTerm*color4: $blue" -xrm "XTerm*color11: $yellow" -xrm "XTerm*color15: $white" \
    -e env LC_ALL=C.UTF-8 BRINDLE_DRIVE_C="$drive_c" sh -c "cd '$home' && ./MENU.EXE" \
    2>"$work/xterm.log" &
terminal=$!

shot="$work/shot.xwd"
cell() { python3 "$(dirname "${BASH_SOURCE[0]}")/lib/screenshot.py" "$shot" "$blue" "$1" "$2"; }
take_shot() { xwd -display "$display" -root -silent -out "$shot"; }

# The title's first letter: bright white on blue, once the menu is drawn.
for ((i = 0; i < 100; i++)); do
    kill -0 "$terminal" 2>/dev/null || fail "xterm ended: $(cat "$work/xterm.log")"
    take_shot
    [[ "$(cell 3 32)" == "$blue $white |"* ]] && break
    sleep 0.2
done
title=$(cell 3 32)
[[ "$title" == "$blue $white |"* ]] || fail "the title's S shows $title, not $white on $blue"

# Row 3 holds "Screenshot Menu" from column 32 (centred in the frame), row 11 the selection.
checks=(
    "3 32|$blue $white |*|the title's first letter"
    "11 35|$blue $yellow |*|the selection's first letter"
    "2 40|$blue | rows 0, columns 0|a blank cell"
    "1 40|$blue $white | rows 2, columns 0|the double line of the frame's top"
    "2 1|$blue $white | rows 0, columns 2|the double line of the frame's left side"
)
for check in "${checks[@]}"; do
    IFS='|' read -r place colours lines what <<<"$check"
    read -r row column <<<"$place"
    seen=$(cell "$row" "$column")
    # shellcheck disable=SC2053 # the expected lines may be a pattern
    [[ "$seen" == "$colours|"$lines ]] ||
        fail "$what (row $row, column $column) shows '$seen', not '$colours|$lines'"
    echo "$what: $seen"
done
echo "xterm screenshot: passed"
