# The start of an end-to-end script in tmux, sourced with the script's arguments: $bin, the
# folder of the built programs (the first argument), and a scratch folder $work holding the
# tmux server's $socket; the server and the folder go when the script ends, however it ends.
bin=$(cd "${1:?usage: $0 <bin folder>}" && pwd)
command -v tmux >/dev/null || { echo "tmux is needed for this test"; exit 1; }
work=$(mktemp -d)
socket="$work/tmux.socket"
cleanup() {
    tmux -S "$socket" kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
