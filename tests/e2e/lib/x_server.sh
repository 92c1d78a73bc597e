# What the tests that run a real xterm share: the skip when a tool is missing, a work folder,
# the stop of what the test started (by process id, whatever failed) and a virtual X server of
# their own. Sourced after `set -euo pipefail`; sets work, and server and terminal for the
# processes to stop.

# require_x_tools PACKAGES TOOL...: status 77 (skipped) when a tool is missing.
require_x_tools() {
    local packages=$1 tool
    shift
    for tool in "$@"; do
        command -v "$tool" >/dev/null || {
            echo "skipped: $tool is not installed (Debian packages $packages)"
            exit 77
        }
    done
}

work=$(mktemp -d)
server=""
terminal=""
# Stops one process the test started; its status does not matter.
stop() {
    if [ -n "$1" ]; then
        kill "$1" 2>/dev/null || true
        wait "$1" 2>/dev/null || true
    fi
}
cleanup() {
    stop "$terminal"
    stop "$server"
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*"
    exit 1
}

# Starts Xvfb and exports DISPLAY. The server picks a free display itself and names it on
# descriptor 3 once it takes connections; it listens on no network port, only on its local
# socket.
start_x_server() {
    Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -br 3>"$work/display" 2>"$work/xvfb.log" &
    server=$!
    local i
    for ((i = 0; i < 100; i++)); do
        [ -s "$work/display" ] && break
        kill -0 "$server" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb named no display"
    export DISPLAY=":$(cat "$work/display")"
}
