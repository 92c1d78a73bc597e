#!/usr/bin/env bash
# The files a run of the menu leaves for the launcher live only until it has acted on them:
# Shell.bat of a selection, EXIT2DOS.XXX and EXIT2DOS.BAT of the exit. None of them, nor their
# folder, is flushed to the disk, so a selection's round trip waits for no disk; each still
# goes into place whole. The session runs under strace, which lists every flush.
# Usage: passing_files_unflushed.sh <folder of the built programs>
set -euo pipefail
command -v strace >/dev/null || { echo "strace is needed for this test"; exit 77; }
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux_work.sh"

drive_c="$work/C"
home="$drive_c/BRINDLE"
source "$(dirname "${BASH_SOURCE[0]}")/lib/installation.sh"
prepare_installation "$bin" "$drive_c" "Flush Menu" "Nothing Program" '\TOOLS' NOTHING
mkdir -p "$drive_c/TOOLS"
printf '#!/bin/sh\ntouch "%s"\n' "$work/selection-ran" >"$drive_c/TOOLS/NOTHING.COM"
chmod +x "$drive_c/TOOLS/NOTHING.COM"

flushes="$work/flushes.log"
write_session_script "$work/session.sh" "$drive_c"
# The start batch file under strace: every flush of every program of the session is listed.
# LeakSanitizer cannot run under ptrace, so a sanitizer build's programs check no leaks here.
sed -i "s|^\"$drive_c/COMMAND.COM\"|strace -f -qq -y -e trace=fsync,fdatasync,syncfs,sync -o '$flushes' -E ASAN_OPTIONS=detect_leaks=0 &|" \
    "$work/session.sh"
session=flushes
source "$(dirname "${BASH_SOURCE[0]}")/lib/terminal.sh"
grep -qF "strace" "$work/session.sh" || fail "the session script did not take strace"
start_session "bash $work/session.sh"

wait_for "Nothing Program"
keys a
for ((i = 0; i < 600; i++)); do
    [ -e "$work/selection-ran" ] && break
    sleep 0.1
done
[ -e "$work/selection-ran" ] || fail "the selection did not run"
wait_for "Flush Menu"
keys C-x
wait_for "BACK AT THE SHELL 0"

[ -f "$flushes" ] || fail "strace wrote no list"
if grep -E 'fsync|fdatasync|syncfs|sync\(' "$flushes"; then
    fail "a file that lives only until the launcher acts on it was flushed to the disk"
fi
echo "passing files unflushed: passed"
