#!/usr/bin/env bash
# A click in a real xterm on its own Xvfb display: the pointer, moved by xdotool onto the
# description of the menu's selection, clicks, and the selection's program runs.
# Usage: xterm_click.sh <folder of the built programs>
set -euo pipefail
bin=$(cd "${1:?usage: $0 <bin folder>}" && pwd)
source "$(dirname "${BASH_SOURCE[0]}")/lib/x_server.sh"
require_x_tools "xvfb, xterm, xdotool" Xvfb xterm xdotool

drive_c="$work/C"
marker="$work/selection-ran"
source "$(dirname "${BASH_SOURCE[0]}")/lib/installation.sh"
prepare_installation "$bin" "$drive_c" "Click Menu" "Hello Program" '\TOOLS' HELLO
mkdir -p "$drive_c/TOOLS"
cat >"$drive_c/TOOLS/HELLO.COM" <<HELLO
#!/bin/sh
echo ran > "$marker"
HELLO
chmod +x "$drive_c/TOOLS/HELLO.COM"
write_session_script "$work/session.sh" "$drive_c"

start_x_server

# No inner border and no scroll bar: the window is the 80 x 25 cells and nothing else.
xterm -geometry 80x25+0+0 -b 0 +sb -u8 -tn xterm-256color \
    -e env LC_ALL=C.UTF-8 bash "$work/session.sh" 2>"$work/xterm.log" &
terminal=$!

window=""
for ((i = 0; i < 100; i++)); do
    kill -0 "$terminal" 2>/dev/null || fail "xterm ended: $(cat "$work/xterm.log")"
    window=$(xdotool search --pid "$terminal" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "no xterm window"
eval "$(xdotool getwindowgeometry --shell "$window")"
cell_width=$((WIDTH / 80))
cell_height=$((HEIGHT / 25))
[ "$cell_width" -gt 0 ] && [ "$cell_height" -gt 0 ] || fail "a window of $WIDTH x $HEIGHT"

# The middle of the cell at row, column (counted from 1) of the window.
click_cell() {
    xdotool mousemove --window "$window" $((($2 - 1) * cell_width + cell_width / 2)) \
        $((($1 - 1) * cell_height + cell_height / 2)) click 1
}

# "Hello Program" is the one selection: row 11, from column 35. Until the menu has asked for
# clicks, xterm takes them itself (to select text): the click is made again until the program
# has run.
for ((attempt = 0; attempt < 40; attempt++)); do
    [ -f "$marker" ] && break
    kill -0 "$terminal" 2>/dev/null || fail "xterm ended: $(cat "$work/xterm.log")"
    click_cell 11 40
    for ((i = 0; i < 5; i++)); do
        [ -f "$marker" ] && break
        sleep 0.1
    done
done
[ -f "$marker" ] || fail "the click on the selection did not run it"
echo "xterm click: passed"
