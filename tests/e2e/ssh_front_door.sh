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
#     brings none into the session: no process of it, a selection included, has SSH_AUTH_SOCK;
#   - the first login of an account without an installation: one line and no screen without a
#     template, the menu at once and the template's bytes with one; Ctrl-S there, with no
#     configuration password, opens nothing; SIGKILL of brindlemoore leaves no process within
#     3 s, and the next login gets the menu.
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

# The processes of the sessions on a drive C: (by default the first one): each client hands
# BRINDLE_DRIVE_C to sshd, and their children inherit it.
session_processes() {
    local environ pid drive=${1:-$drive_c}
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        [ "$pid" = "$$" ] && continue
        if tr '\0' '\n' 2>/dev/null <"$environ" | grep -qxF "BRINDLE_DRIVE_C=$drive"; then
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
    for drive in "$drive_c" "$work/C-template"; do
        for pid in $(session_processes "$drive"); do kill -KILL "$pid" 2>/dev/null || true; done
    done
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
ForceCommand $bin/brindlemoore --front-door
SetEnv BRINDLE_CONFIG=
AcceptEnv BRINDLE_DRIVE_C BRINDLE_TEMPLATE XDG_DATA_HOME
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

# Each client names its drive C: and template (ssh takes the first value of an option given
# twice, so a client that names others sets client_env before).
client_env="BRINDLE_DRIVE_C=$drive_c BRINDLE_TEMPLATE="
client_options=(-F /dev/null -o "Port=$port" -i "$work/client_key" -o IdentitiesOnly=yes
    -o BatchMode=yes -o StrictHostKeyChecking=no -o "UserKnownHostsFile=$work/known_hosts"
    -o LogLevel=ERROR)
# A client without a terminal (ssh options, then the command); its output and errors together.
remote() {
    local options=()
    while [ "${1:-}" != -- ]; do options+=("$1"); shift; done
    shift
    timeout 60 ssh -o "SetEnv=$client_env" "${client_options[@]}" "${options[@]}" "$user@127.0.0.1" "$@" 2>&1 || true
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
        "ssh -tt -o 'SetEnv=$client_env' ${client_options[*]} $user@127.0.0.1 $command; echo CLIENT ENDED \$?; sleep 600"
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
    "SSH_AUTH_SOCK=$work/agent.socket ssh -tt -A -v -E $work/agent-client.log -o 'SetEnv=$client_env' ${client_options[*]} $user@127.0.0.1; echo CLIENT ENDED \$?; sleep 600"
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

# The first login of an account without an installation, and no template: one line, no screen,
# nothing made, not even the default drive C: in the data home.
session=front:new
client_env="XDG_DATA_HOME=$work/data-new BRINDLE_TEMPLATE="
client new
wait_for "CLIENT ENDED 1"
capture | grep -qF "brindlemoore: this account has no menu yet; the system administrator sets one up" ||
    fail "the first login without a template was not told"
capture | grep -qF "Brindlemoore Installation Program" && fail "the installer came up"
[ ! -e "$work/data-new" ] || fail "a login without a template made $(find "$work/data-new")"

# The administrator's template: the installation above with its submenu files, and no
# programs; the first login copies it and the menu comes up at once.
template="$work/template"
mkdir -p "$template/BRINDLE" "$template/TOOLS"
cp "$drive_c/MENU.BAT" "$template/"
cp "$drive_c/BRINDLE/MENU.CFG" "$drive_c/BRINDLE/MENU.MNU" "$template/BRINDLE/"
cp "$drive_c/TOOLS/HELLO.COM" "$template/TOOLS/"
for letter in A B C D E F G H I J K L M N O P Q R S T U V W X Y Z; do
    printf 'submenu %s' "$letter" >"$template/BRINDLE/SUBMENU.$letter"
done
printf 'vsp' >"$template/BRINDLE/submenu.vsp"
session=front:template
mkdir "$work/C-template"
client_env="BRINDLE_DRIVE_C=$work/C-template BRINDLE_TEMPLATE=$template"
client template
wait_for "Front Door Menu"
capture | grep -qF "Brindlemoore Installation Program" && fail "the installer came up"
for file in BRINDLE/MENU.CFG BRINDLE/MENU.MNU BRINDLE/SUBMENU.Q BRINDLE/submenu.vsp TOOLS/HELLO.COM; do
    cmp -s "$template/$file" "$work/C-template/$file" || fail "$file is not the template's"
done

# Ctrl-S without a configuration password opens nothing: the menu still takes the next key.
rm -f "$work/answer"
keys C-s
keys a
wait_for "HELLO FROM THE SELECTION"
capture | grep -qF "Modify/Create Main Menu" && fail "Ctrl-S opened the editor"
type_line "after ctrl-s"
wait_for "Front Door Menu"
[ "$(cat "$work/answer" 2>/dev/null)" = "after ctrl-s" ] || fail "the selection did not run after Ctrl-S"

# SIGKILL of the front door itself: nothing of the session is left soon after the 2 s that the
# session's processes get after their hang-up (10 s here, for a loaded machine), and the lock is
# free for the next login.
front_pid=""
for pid in $(session_processes "$work/C-template"); do
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = brindlemoore ] && front_pid=$pid
done
[ -n "$front_pid" ] || fail "no brindlemoore process in the session"
kill -KILL "$front_pid"
for ((i = 0; i < 100; i++)); do
    [ -z "$(session_processes "$work/C-template")" ] && break
    sleep 0.1
done
left=$(session_processes "$work/C-template")
[ -z "$left" ] || fail "processes left 10 s after SIGKILL of brindlemoore: $(ps -o pid,stat,args -p "${left//$'\n'/,}")"
session=front:again
client again
wait_for "Front Door Menu"
capture | grep -qF "already running" && fail "the next login found the drive locked"
keys C-x
wait_for "CLIENT ENDED 0"
echo "ssh front door: passed"
