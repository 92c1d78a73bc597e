#!/usr/bin/env bash
# The main menu in tmux under terminals of each kind, as a user sees it: a 16-colour terminal
# gets the bright colours as they are, an 8-colour one bright text through bold, a monochrome
# one bold and reverse; a UTF-8 locale gets the double-line boxes, any other the terminal's
# line-drawing set (single lines), BRINDLE_CHARSET=ascii + - |; a dumb terminal gets one line.
# Usage: terminal_kinds.sh <folder of the built programs>
set -Eeuo pipefail
# A command that fails on its own says so, with the screen.
trap 'fail "line $LINENO: $BASH_COMMAND ended with $?"' ERR
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux_work.sh"
command -v python3 >/dev/null || { echo "python3 is needed for this test"; exit 1; }

drive_c="$work/C"
home="$drive_c/BRINDLE"
source "$(dirname "${BASH_SOURCE[0]}")/lib/installation.sh"
prepare_installation "$bin" "$drive_c" "Terminal Kinds Menu" "Hello Program" '\TOOLS' HELLO
source "$(dirname "${BASH_SOURCE[0]}")/lib/terminal.sh"
# A session of its own keeps the tmux server up between the cases: a server whose last session
# ends exits, and the next case's session would race with its end.
session=keep
start_session "sleep 600"

# The menu's colours in MENU.CFG: background, the title's, the selections', the third.
set_colours() {
    python3 - "$home/MENU.CFG" "$@" <<'PYTHON'
import struct, sys
path, colours = sys.argv[1], [int(value) for value in sys.argv[2:]]
record = bytearray(open(path, "rb").read())
struct.pack_into("<4h", record, 108, *colours)
open(path, "wb").write(record)
PYTHON
}

# Starts the menu on its own session with the terminal type, locale and charset override
# ("" leaves BRINDLE_CHARSET unset) and waits for the main menu.
show_menu() {
    local term=$1 locale=$2 charset=$3
    session="menu-$term-${locale//./}-$charset"
    local overrides=(TERM="$term" LC_ALL="$locale")
    [ -n "$charset" ] && overrides+=(BRINDLE_CHARSET="$charset")
    start_session "cd '$home' && env -u BRINDLE_CHARSET BRINDLE_DRIVE_C='$drive_c' \
        ${overrides[*]} ./MENU.EXE; echo \"STATUS \$?\"; sleep 600"
    wait_for "Hello Program"
}
end_menu() { tmux -S "$socket" kill-session -t "$session"; }

# kind | TERM | locale | BRINDLE_CHARSET | top-left corner | title | selection row
# (the cells: row 1 columns 1-3; row 3 columns 30-48; row 11 columns 25-44)
cases=(
    "16 colours|xterm-256color|C.UTF-8||╔══ [bright-white on blue]|Terminal Kinds Menu [bright-white on blue]|║      A   [bright-white on blue] | Hello Prog [bright-yellow on blue]"
    "16 colours, no UTF-8|xterm-256color|C||┌── [bright-white on blue]|Terminal Kinds Menu [bright-white on blue]|│      A   [bright-white on blue] | Hello Prog [bright-yellow on blue]"
    "16 colours, ascii|xterm-256color|C.UTF-8|ascii|+-- [bright-white on blue]|Terminal Kinds Menu [bright-white on blue]||      A   [bright-white on blue] | Hello Prog [bright-yellow on blue]"
    "8 colours|screen|C.UTF-8||╔══ [white on blue, bold]|Terminal Kinds Menu [white on blue, bold]|║      A   [white on blue, bold] | Hello Prog [yellow on blue, bold]"
    "Linux console|linux|C.UTF-8||╔══ [white on blue, bold]|Terminal Kinds Menu [white on blue, bold]|║      A   [white on blue, bold] | Hello Prog [yellow on blue, bold]"
    "Linux console, no UTF-8|linux|C||┌── [white on blue, bold]|Terminal Kinds Menu [white on blue, bold]|│      A   [white on blue, bold] | Hello Prog [yellow on blue, bold]"
    "monochrome|vt220|C||┌── [default on default, bold]|Terminal Kinds Menu [default on default, bold]|│      A  Hello Prog [default on default, bold]"
    "monochrome, UTF-8|vt220|C.UTF-8||╔══ [default on default, bold]|Terminal Kinds Menu [default on default, bold]|║      A  Hello Prog [default on default, bold]"
)
check_cases() {
    local line kind term locale charset corner title selection what
    for line in "$@"; do
        IFS='|' read -r kind term locale charset corner title selection <<<"$line"
        what="$kind ($term, $locale${charset:+, $charset})"
        show_menu "$term" "$locale" "$charset"
        expect_cells 1 1 3 "$corner"
        expect_cells 3 30 19 "$title"
        expect_cells 11 25 20 "$selection"
        end_menu
        echo "$what: as expected"
    done
}
check_cases "${cases[@]}"

# Dark text on a light background: reversed where there are no colours, so that it stays
# readable; blue text on it stays reversed too, not underlined.
set_colours 7 0 1 4
check_cases \
    "16 colours, light|xterm-256color|C.UTF-8||╔══ [black on white]|Terminal Kinds Menu [black on white]|║      A   [black on white] | Hello Prog [blue on white]" \
    "monochrome, light|vt220|C||┌── [default on default, reverse]|Terminal Kinds Menu [default on default, reverse]|│      A  Hello Prog [default on default, reverse]"

# A dumb terminal: one line and status 1, nothing drawn and nothing written.
before=$(cd "$home" && ls)
session=dumb
start_session "cd '$home' && TERM=dumb BRINDLE_DRIVE_C='$drive_c' ./MENU.EXE; \
    echo \"STATUS \$?\"; sleep 600"
wait_for "STATUS 1"
expected='menu: the terminal type "dumb" (TERM) cannot place its cursor, as full screens need'
[ "$(capture | head -n 1)" = "${expected:0:80}" ] || fail "the dumb terminal's line is not: $expected"
[ "$(cd "$home" && ls)" = "$before" ] || fail "the menu wrote on a dumb terminal"

# A setting of the terminal layer that is none of its values: the same, one line naming them.
for setting in "BRINDLE_CHARSET=foo|menu: BRINDLE_CHARSET=foo: utf8, acs or ascii" \
    "BRINDLE_ESCDELAY=99999|menu: BRINDLE_ESCDELAY=99999: whole milliseconds from 0 to 5000" \
    "BRINDLE_WAIT=yes|menu: BRINDLE_WAIT=yes: 1 (wait for the other session) or 0"; do
    session="setting-${setting%%=*}"
    start_session "cd '$home' && ${setting%%|*} BRINDLE_DRIVE_C='$drive_c' ./MENU.EXE; \
        echo \"STATUS \$?\"; sleep 600"
    wait_for "STATUS 1"
    [ "$(capture | head -n 1)" = "${setting#*|}" ] || fail "${setting%%|*} got: $(capture | head -n 2)"
    [ "$(cd "$home" && ls)" = "$before" ] || fail "the menu wrote with ${setting%%|*}"
done
# A terminfo entry of the user's own in TERMINFO (here one that cannot place the cursor, as a
# malformed one could crash the library) is read in a plain run and refused; a front-door
# session reads the system's entry instead and the menu comes up.
printf 'xterm-256color|an entry of the user'"'"'s own,\n\tcols#80, lines#25,\n' >"$work/own.ti"
tic -o "$work/terminfo" "$work/own.ti"
session=terminfo-plain
start_session "cd '$home' && TERM=xterm-256color TERMINFO='$work/terminfo' BRINDLE_DRIVE_C='$drive_c' \
    ./MENU.EXE; echo \"STATUS \$?\"; sleep 600"
wait_for "STATUS 1"
capture | grep -qF "cannot place its cursor" || fail "the user's own entry was not read: $(capture | head -n 2)"
session=terminfo-front-door
start_session "cd '$home' && TERM=xterm-256color TERMINFO='$work/terminfo' BRINDLE_FRONT_DOOR=1 \
    BRINDLE_DRIVE_C='$drive_c' ./MENU.EXE KWQ; echo \"STATUS \$?\"; sleep 600"
wait_for "Terminal Kinds Menu"
echo "terminal kinds: passed"
