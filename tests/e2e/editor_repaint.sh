#!/usr/bin/env bash
# The main menu editor in a real terminal: a "~" reset runs two commands through the
# interpreter, and a resize after it brings back the whole screen (frame, headings, slot
# letters), not only what the editor drew after the commands.
# Usage: editor_repaint.sh <folder of the built programs>
set -euo pipefail
bin=$(cd "${1:?usage: $0 <bin folder>}" && pwd)
command -v tmux >/dev/null || { echo "tmux is needed for this test"; exit 1; }

work=$(mktemp -d)
socket="$work/tmux.socket"
cleanup() {
    tmux -S "$socket" kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

export XDG_DATA_HOME="$work/data"
unset BRINDLE_DRIVE_C COMSPEC
drive_c="$XDG_DATA_HOME/brindlemoore/C"
# The installation, with the installer's keys from a pipe and its screen into a file.
printf ' x' | "$bin/foldgate" >"$work/installer.txt" 2>&1 ||
    { cat "$work/installer.txt"; echo "FAILED: the installation"; exit 1; }

cat >"$work/session.sh" <<SESSION
#!/usr/bin/env bash
cd "$drive_c/BRINDLE"
COMSPEC="$drive_c/COMMAND.COM" "$drive_c/BRINDLE/ZK_CONF.EXE"
echo "EDITOR ENDED \$?"
sleep 600
SESSION

session=brindle
source "$(dirname "${BASH_SOURCE[0]}")/lib/terminal.sh"
expect_whole_editor() {
    wait_for "Create Modify  Main Menu"
    local screen
    screen=$(capture)
    for text in "Brindlemoore 1.00" "Menu Description" "A)" "Z)" "ESC To Exit" "╚══"; do
        grep -qF -- "$text" <<<"$screen" || fail "$1: the editor lost \"$text\""
    done
}

start_session "bash $work/session.sh"
wait_for "Modify/Create Main Menu"
keys a
expect_whole_editor "before the reset"
keys a
type_line "~"
sleep 1
for size in "100 30" "80 25"; do
    read -r columns rows <<<"$size"
    tmux -S "$socket" resize-window -t "$session" -x "$columns" -y "$rows"
    sleep 0.5
    expect_whole_editor "after a resize to $size"
done
keys Escape
wait_for "Modify/Create Main Menu"
keys Escape
wait_for "EDITOR ENDED 0"
echo "editor repaint: passed"
