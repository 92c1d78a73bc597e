#!/usr/bin/env bash
# brindlemoore as the front door of an SSH server: a real OpenSSH sshd of our own (its own
# config and host key in a temporary folder, 127.0.0.1 on a free port, key-only login for the
# user running the test, ForceCommand set to the built brindlemoore) and real ssh clients,
# the interactive ones inside tmux.
#   - the menu comes up over SSH, and a selection runs and comes back;
#   - a command asked for (ssh host bash, echo ...) never runs: the menu comes up, or one
#     line refuses; scp and sftp copy nothing;
#   - two clients at once: the second is told in one line that the drive is in use;
#   - killing the client leaves no process of the session on the server, a selection that
#     ignores SIGHUP included;
#   - Ctrl-X (the exit) ends the connection;
#   - a client that forwards its agent (ssh -A, an ssh-agent of the test's own holding a key)
#     brings none into the session: no process of it, a selection included, has SSH_AUTH_SOCK.
# Usage: ssh_front_door.sh <folder of the built programs>
set -euo pipefail
bin=$(cd "${1:?usage: $0 <bin folder>}" && pwd)
export PATH="$PATH:/usr/sbin:/sbin"
for tool in tmux python3; do
    command -v "$tool" >/dev/null || { echo "$tool is needed for this test"; exit 1; }
done
for tool in sshd ssh ssh-keygen ssh-agent ssh-add; do
    command -v "$tool" >/dev/null ||
        { echo "skipped: $tool is not installed (Debian packages openssh-server, openssh-client)"; exit 77; }
done
sshd_path=$(command -v sshd)

work=$(mktemp -d)
chmod 755 "$work"
socket="$work/tmux.socket"
sshd_pid=""
agent_pid=""
drive_c="$work/C"

# The processes of the sessions: sshd hands BRINDLE_DRIVE_C to each, and their children
# inherit it.
session_processes() {
    local environ pid
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        [ "$pid" = "$$" ] && continue
        if tr '\0' '\n' 2>/dev/null <"$environ" | grep -qxF "BRINDLE_DRIVE_C=$drive_c"; then
            # Zombies are gone but for their status.
            [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" = Z ] || echo "$pid"
        fi
    done
}
cleanup() {
    tmux -S "$socket" kill-server 2>/dev/null || true
    [ -n "$sshd_pid" ] && kill "$sshd_pid" 2>/dev/null || true
    [ -n "$agent_pid" ] && kill "$agent_pid" 2>/dev/null || true
    local pid
    for pid in $(session_processes); do kill -KILL "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "${BASH_SOURCE[0]}")/lib/installation.sh"
prepare_installation "$bin" "$drive_c" "Front Door Menu" "Hello Program" '\TOOLS' 'HELLO'
mkdir -p "$drive_c/TOOLS"
# The selection ignores SIGHUP, as a careless program may: only SIGKILL ends it after a
# hang-up. A line typed at it ends it normally.
cat >"$drive_c/TOOLS/HELLO.COM" <<HELLO
#!/bin/sh
trap '' HUP
echo "HELLO FROM THE SELECTION"
if read answer; then echo "\$answer" > "$work/answer"; exit 0; fi
sleep 600
HELLO
chmod +x "$drive_c/TOOLS/HELLO.COM"

user=$(id -un)
ssh-keygen -q -t ed25519 -N '' -C host -f "$work/host_key"
ssh-keygen -q -t ed25519 -N '' -C client -f "$work/client_key"
cp "$work/client_key.pub" "$work/authorized_keys"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
cat >"$work/sshd_config" <<CONFIG
ListenAddress 127.0.0.1
Port $port
HostKey $work/host_key
PidFile none
AuthorizedKeysFile $work/authorized_keys
AuthenticationMethods publickey
PubkeyAuthentication yes
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin prohibit-password
StrictModes no
UsePAM no
AllowUsers $user
ForceCommand $bin/brindlemoore
SetEnv BRINDLE_DRIVE_C=$drive_c
AllowTcpForwarding no
AllowAgentForwarding no
X11Forwarding no
PermitTunnel no
Subsystem sftp /usr/lib/openssh/sftp-server
CONFIG
# sshd running as root wants its privilege separation folder.
[ "$(id -u)" -ne 0 ] || mkdir -p /run/sshd
"$sshd_path" -D -e -f "$work/sshd_config" 2>"$work/sshd.log" &
sshd_pid=$!

client_options=(-F /dev/null -o "Port=$port" -i "$work/client_key" -o IdentitiesOnly=yes
    -o BatchMode=yes -o StrictHostKeyChecking=no -o "UserKnownHostsFile=$work/known_hosts"
    -o LogLevel=ERROR)
# A client without a terminal (ssh options, then the command); its output and errors together.
remote() {
    local options=()
    while [ "${1:-}" != -- ]; do options+=("$1"); shift; done
    shift
    timeout 60 ssh "${client_options[@]}" "${options[@]}" "$user@127.0.0.1" "$@" 2>&1 || true
}

for ((i = 0; i < 100; i++)); do
    python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 1)" 2>/dev/null && break
    kill -0 "$sshd_pid" 2>/dev/null || { cat "$work/sshd.log"; echo "FAILED: sshd did not start"; exit 1; }
    sleep 0.1
done

# Without a terminal nothing asked for runs, nor a shell: one line says why.
for command in bash 'echo RAN-$((6*7))' 'sh -c "echo RAN-$((6*7))"'; do
    out=$(remote -- "$command")
    if grep -qF "RAN-42" <<<"$out"; then echo "FAILED: ssh ran '$command': $out"; exit 1; fi
    grep -qF "brindlemoore: needs a terminal, and runs no other command" <<<"$out" ||
        { echo "FAILED: ssh '$command' got: $out"; exit 1; }
done

# File copies are refused and copy nothing: scp's own protocol with one line (sshd passes no
# errors of a subsystem on, so sftp and the newer scp over it only see the connection end).
echo secret >"$work/secret"
out=$(timeout 60 scp -O "${client_options[@]}" "$work/secret" "$user@127.0.0.1:$work/by-scp" 2>&1 || true)
grep -qF "brindlemoore: file copying (scp, sftp, rsync) is not offered on this host" <<<"$out" ||
    { echo "FAILED: scp got: $out"; exit 1; }
timeout 60 scp -s "${client_options[@]}" "$work/secret" "$user@127.0.0.1:$work/by-scp" >/dev/null 2>&1 || true
echo "put $work/secret $work/by-sftp" >"$work/sftp-batch"
if timeout 60 sftp -b "$work/sftp-batch" "${client_options[@]}" "$user@127.0.0.1" >/dev/null 2>&1; then
    echo "FAILED: sftp succeeded"; exit 1
fi
for copy in by-scp by-sftp; do
    [ ! -e "$work/$copy" ] || { echo "FAILED: a file was copied ($copy)"; exit 1; }
done

# Port forwarding is refused both ways: a remote forward ends the client with an error, and a
# local one reaches nothing (were it let through, here it would reach sshd's own greeting).
out=$(remote -o ExitOnForwardFailure=yes -R "0:127.0.0.1:$port" -N --)
grep -qF "remote port forwarding failed" <<<"$out" || { echo "FAILED: ssh -R got: $out"; exit 1; }
local_port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
timeout 60 ssh "${client_options[@]}" -N -L "$local_port:127.0.0.1:$port" "$user@127.0.0.1" \
    >/dev/null 2>&1 &
forward_pid=$!
greeting=$(python3 - "$local_port" <<'PYTHON'
import socket, sys, time
for _ in range(200):
    try:
        connection = socket.create_connection(("127.0.0.1", int(sys.argv[1])), 1)
        break
    except OSError:
        time.sleep(0.1)
else:
    print("NO LOCAL PORT")
    sys.exit(0)
connection.settimeout(5)
try:
    print(connection.recv(100).decode(errors="replace"))
except OSError:
    pass
PYTHON
)
kill "$forward_pid" 2>/dev/null || true
wait "$forward_pid" 2>/dev/null || true
grep -qF "NO LOCAL PORT" <<<"$greeting" && { echo "FAILED: ssh -L never listened"; exit 1; }
grep -qF "SSH-2.0" <<<"$greeting" && { echo "FAILED: a local port forward reached the server"; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/lib/terminal.sh"
# An interactive client in a tmux window of its own; what it says when it ends stays shown.
client() {
    local name=$1 command=${2:-}
    tmux -S "$socket" new-window -d -t front: -n "$name" \
        "ssh -tt ${client_options[*]} $user@127.0.0.1 $command; echo CLIENT ENDED \$?; sleep 600"
}
session=front
start_session "sleep 600"

# The menu, even though the client asked for a shell command; the command never ran.
session=front:first
client first 'echo RAN-$((6*7))'
wait_for "Front Door Menu"
capture | grep -qF "RAN-42" && fail "the requested command ran"

# A selection runs and comes back.
keys a
wait_for "HELLO FROM THE SELECTION"
type_line "fine"
wait_for "Front Door Menu"
[ "$(cat "$work/answer" 2>/dev/null)" = fine ] || fail "the selection did not get its line"

# A second client on the same drive C: is told in one line, and its connection ends.
session=front:second
client second
wait_for "Brindlemoore is already running on this drive C: (process"
wait_for "CLIENT ENDED"

# Killing the first client, with the selection running: nothing of the session stays.
session=front:first
keys a
wait_for "HELLO FROM THE SELECTION"
[ -n "$(session_processes)" ] || fail "no process of the session was found while it runs"
client_pid=$(tmux -S "$socket" list-panes -t front:first -F '#{pane_pid}')
ssh_pid=$(pgrep -P "$client_pid" -x ssh)
kill -KILL "$ssh_pid"
for ((i = 0; i < 100; i++)); do
    [ -z "$(session_processes)" ] && break
    sleep 0.1
done
left=$(session_processes)
[ -z "$left" ] || fail "processes of the session are left: $(ps -o pid,stat,args -p "${left//$'\n'/,}")"

# The exit ends the connection: EXIT2DOS.BAT runs, then the client is told the end.
session=front:third
client third
wait_for "Front Door Menu"
keys C-x
wait_for "exit batch ran"
wait_for "CLIENT ENDED 0"
[ -z "$(session_processes)" ] || fail "processes are left after the exit"

# Agent forwarding asked for, with an agent here that holds the client's key: the client asks,
# and no process of the session, the selection's included, is handed an agent.
ssh-agent -D -a "$work/agent.socket" >/dev/null &
agent_pid=$!
for ((i = 0; i < 100; i++)); do
    [ -S "$work/agent.socket" ] && break
    sleep 0.1
done
SSH_AUTH_SOCK="$work/agent.socket" ssh-add -q "$work/client_key" ||
    { echo "FAILED: the test's ssh-agent took no key"; exit 1; }
session=front:agent
tmux -S "$socket" new-window -d -t front: -n agent \
    "SSH_AUTH_SOCK=$work/agent.socket ssh -tt -A -v -E $work/agent-client.log ${client_options[*]} $user@127.0.0.1; echo CLIENT ENDED \$?; sleep 600"
wait_for "Front Door Menu"
grep -qF "Requesting authentication agent forwarding" "$work/agent-client.log" ||
    fail "the client did not ask to forward its agent"
keys a
wait_for "HELLO FROM THE SELECTION"
for pid in $(session_processes); do
    if tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -q '^SSH_AUTH_SOCK='; then
        fail "an agent reached the session: $(ps -o args= -p "$pid")"
    fi
done
type_line "fine"
wait_for "Front Door Menu"
keys C-x
wait_for "CLIENT ENDED 0"
echo "ssh front door: passed"
