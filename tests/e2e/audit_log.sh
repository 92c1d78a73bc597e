#!/usr/bin/env bash
# The audit log as a system log receives it. brindlemoore runs in a mount namespace of its own
# (unshare -m) whose /dev is a private tmpfs with the terminal's devices bound back in and the
# test's own socket at /dev/log; the machine's /dev/log is never created, replaced or read, and
# no syslog daemon runs. The session: start (from an SSH address), a selection that ends with
# errorlevel 3, a wrong configuration password, then the idle logout with status 129.
# Usage: audit_log.sh <folder of the built programs>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux_work.sh"
skip() {
    echo "SKIPPED: $*"
    exit 77
}
for tool in unshare mount python3; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
refusal=$(unshare -m --propagation private true 2>&1) || skip "unshare -m is refused here: $refusal"
machine_log_before=$(stat -c '%F %i' /dev/log 2>&1 || true)

drive_c="$work/C"
installation_settings=(config-password=SECRET)
source "$(dirname "${BASH_SOURCE[0]}")/lib/installation.sh"
prepare_installation "$bin" "$drive_c" "Audit Menu" "Hello There" '\TOOLS' HELLO
mkdir -p "$drive_c/TOOLS"
printf '#!/bin/sh\necho "HELLO FROM THE SELECTION"\nsleep 1\nexit 3\n' >"$drive_c/TOOLS/HELLO.COM"
chmod +x "$drive_c/TOOLS/HELLO.COM"

# The test's system log: each datagram one line of $work/log.txt.
cat >"$work/listen.py" <<'LISTEN'
import os, socket, sys
server = socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM)
server.bind(sys.argv[1])
os.chmod(sys.argv[1], 0o666)
with open(sys.argv[2], "ab", buffering=0) as log:
    while True:
        log.write(server.recv(65536).rstrip(b"\0\n") + b"\n")
LISTEN
python3 "$work/listen.py" "$work/log.sock" "$work/log.txt" &
listener=$!
stop_listener() { kill "$listener" 2>/dev/null || true; }
trap 'stop_listener; cleanup' EXIT
for ((i = 0; i < 100; i++)); do [ -S "$work/log.sock" ] && break; sleep 0.05; done
[ -S "$work/log.sock" ] || { echo "FAILED: the test's log socket did not appear"; exit 1; }

# Inside the namespace: /dev anew, with what a terminal program needs of the old one.
cat >"$work/inner.sh" <<INNER
set -e
mkdir -p "$work/old-dev"
mount --rbind /dev "$work/old-dev"
mount -t tmpfs -o mode=0755 brindle-dev /dev
for device in null zero full random urandom tty ptmx; do
    touch "/dev/\$device"
    mount --bind "$work/old-dev/\$device" "/dev/\$device"
done
mkdir /dev/pts
mount --rbind "$work/old-dev/pts" /dev/pts
ln -s /proc/self/fd /dev/fd
ln -s "$work/log.sock" /dev/log
export BRINDLE_DRIVE_C="$drive_c" HOME="$work" BRINDLE_IDLE_LOGOUT=4
export SSH_CONNECTION="192.0.2.7 50022 192.0.2.1 22"
unset BRINDLE_AFTER_EXIT COMSPEC
set +e
"$bin/brindlemoore"
echo "BRINDLEMOORE ENDED \$?"
sleep 600
INNER

session=audit
source "$(dirname "${BASH_SOURCE[0]}")/lib/terminal.sh"
start_session "unshare -m --propagation private bash $work/inner.sh"
wait_for "Audit Menu"
keys a
wait_for "HELLO FROM THE SELECTION"
wait_for "Audit Menu"
keys C-s
wait_for "Access to the Configuration is restricted!"
type_line nope
# The next attempt waits a second; then four seconds without a key end the session.
wait_for "BRINDLEMOORE ENDED 129" 150

log=$(cat "$work/log.txt")
expect_line() {
    local priority=$1 text=$2
    grep -E "^<$priority>.*brindlemoore\[[0-9]+\]: " <<<"$log" | grep -qF -- ": $text" ||
        { echo "FAILED: no line <$priority> ... $text in the log:"; echo "$log"; exit 1; }
}
tty=$(tmux -S "$socket" display -p -t "$session" '#{pane_tty}')
# user.notice is <13>, authpriv.notice <85>.
expect_line 13 "event=session-start user=$(id -un) tty=$tty from=192.0.2.7"
expect_line 13 'event=selection menu=main entry=A description="Hello There" drive=C dir="\\TOOLS" command=HELLO status=3 seconds='
expect_line 85 "event=password-wrong gate=config"
expect_line 13 "event=idle-logout"
expect_line 13 "event=session-end reason=idle"
grep -q nope <<<"$log" && { echo "FAILED: the typed password is in the log"; exit 1; }
[ "$(wc -l <<<"$log")" -eq 5 ] || { echo "FAILED: not five lines:"; echo "$log"; exit 1; }
[ "$(stat -c '%F %i' /dev/log 2>&1 || true)" = "$machine_log_before" ] ||
    { echo "FAILED: the machine's /dev/log changed"; exit 1; }
echo "audit log: passed"
