# Driving a program in a tmux terminal of 80 x 25: the end-to-end scripts source this after
# setting $socket (the tmux server's socket) and $session (the session's name).

capture() { tmux -S "$socket" capture-pane -p -t "$session"; }
fail() {
    echo "FAILED: $*"
    echo "----- screen -----"
    capture || true
    # What runs on the terminal, and where each process waits: a key that went nowhere shows
    # here.
    local tty
    tty=$(tmux -S "$socket" display -p -t "$session" '#{pane_tty}' 2>/dev/null) || tty=""
    if [ -n "$tty" ]; then
        echo "----- processes on $tty -----"
        ps -o pid,ppid,pgid,tpgid,stat,wchan:24,args -t "$tty" || true
    fi
    exit 1
}
# Polls the screen until it shows the text (fixed string) or the time is up.
wait_for() {
    local text=$1 tries=${2:-600}
    for ((i = 0; i < tries; i++)); do
        capture | grep -qF -- "$text" && return 0
        sleep 0.1
    done
    fail "the screen never showed: $text"
}
# Polls the screen until the text has gone.
wait_without() {
    local text=$1 tries=${2:-600}
    for ((i = 0; i < tries; i++)); do
        capture | grep -qF -- "$text" || return 0
        sleep 0.1
    done
    fail "the screen still shows: $text"
}
# Polls row N of the screen until it shows the text (fixed string) or the time is up.
wait_for_row() {
    local row=$1 text=$2 tries=${3:-600}
    for ((i = 0; i < tries; i++)); do
        capture | sed -n "${row}p" | grep -qF -- "$text" && return 0
        sleep 0.1
    done
    fail "row $row never showed: $text"
}
# Polls until the cursor is shown at row N, column M (1-based): where a program reads a line,
# the cursor tells how far it has got with the keys sent, which the screen may not show (a
# masked password).
wait_for_cursor() {
    local row=$1 column=$2 tries=${3:-600}
    for ((i = 0; i < tries; i++)); do
        [ "$(tmux -S "$socket" display -p -t "$session" '#{cursor_flag} #{cursor_y} #{cursor_x}')" = \
            "1 $((row - 1)) $((column - 1))" ] && return 0
        sleep 0.1
    done
    fail "the cursor was never shown at row $row, column $column"
}
# Makes the terminal too small for the screen, then 80 x 25 again: once the message about the
# small terminal is gone, the program has cleared the terminal and painted its screen anew.
resize_and_back() {
    tmux -S "$socket" resize-window -t "$session" -x 60 -y 20
    wait_for "This screen needs a terminal of 80 x 25"
    tmux -S "$socket" resize-window -t "$session" -x 80 -y 25
    wait_without "This screen needs a terminal of 80 x 25"
}
# Whether the process is in the terminal's foreground group ("+" in its state).
in_foreground() { [[ $(ps -o stat= -p "$1" 2>/dev/null) == *+* ]]; }
# The process id of the program that runs in the terminal's foreground, found by a pattern of
# its command line; none while no such program has the terminal. A menu or an interpreter that
# the launcher started ahead for the next run waits outside the foreground and is not it.
foreground_pid() {
    local pid
    for pid in $(pgrep -f -- "$1"); do
        in_foreground "$pid" && { echo "$pid"; return 0; }
    done
    return 0
}
keys() { tmux -S "$socket" send-keys -t "$session" "$@"; }
type_line() {
    keys -l "$1"
    keys Enter
}
start_session() { tmux -S "$socket" new-session -d -s "$session" -x 80 -y 25 "$@"; }
# The pane with its colours and attributes, for expect_cells.
capture_cells() { tmux -S "$socket" capture-pane -p -e -t "$session"; }
# Compares what a user sees in count cells of a row from a column on (see lib/cells.py for the
# form: runs of text, each with its colours and attributes) with the expected text; $what, when
# set, names the case in the message.
expect_cells() {
    local row=$1 column=$2 count=$3 expected=$4 pane seen
    pane=$(mktemp)
    capture_cells >"$pane"
    seen=$(python3 "$(dirname "${BASH_SOURCE[0]}")/cells.py" "$pane" "$row" "$column" "$count") ||
        fail "${what:+$what: }the pane could not be read"
    rm -f "$pane"
    [ "$seen" = "$expected" ] ||
        fail "${what:+$what: }row $row, column $column shows '$seen', not '$expected'"
}
