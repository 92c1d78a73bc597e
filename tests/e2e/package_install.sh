#!/usr/bin/env bash
# The .deb that CPack builds, installed with dpkg and run as a user would: `brindlemoore` in a
# real terminal installs into an empty drive C:, an editor left without a selection ends the
# menu on fatal error #03 with one line saying what to do, `brindlemoore --configure` adds a
# selection, and the next `brindlemoore` goes straight to the menu and runs it.
# Installed, it lists brindlemoore in /etc/shells; removed, it takes everything away again.
# Under CI (CI=true, as root) the package goes into the machine itself and is removed
# afterwards; elsewhere into a scratch root of its own, so the machine stays as it is.
# Usage: package_install.sh <folder of the built programs>
set -euo pipefail
bin=$(cd "${1:?usage: $0 <bin folder>}" && pwd)
build=$(dirname "$bin")
skip() {
    echo "SKIPPED: $*"
    exit 77
}
for tool in dpkg dpkg-deb cpack tmux; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
[ -f "$build/CPackConfig.cmake" ] || skip "no CPack configuration in $build"

work=$(mktemp -d)
socket="$work/tmux.socket"
machine=false
if [ "${CI:-}" = true ] && [ "$(id -u)" -eq 0 ] && ! dpkg -s brindlemoore >/dev/null 2>&1; then
    machine=true
fi
cleanup() {
    tmux -S "$socket" kill-server 2>/dev/null || true
    if $machine; then dpkg -P brindlemoore >/dev/null 2>&1 || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# Build the package.
cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; echo "FAILED: cpack could not build the package"; exit 1; }
deb=$(ls "$work"/package/brindlemoore_*.deb)
# Stripped programs keep the package small.
deb_size=$(stat -c %s "$deb")
[ "$deb_size" -le $((8 * 1024 * 1024)) ] ||
    { echo "FAILED: the package is $deb_size bytes, more than 8 MB"; exit 1; }
if command -v file >/dev/null; then
    dpkg-deb -x "$deb" "$work/unpacked"
    for program in "$work"/unpacked/usr/bin/brindlemoore "$work"/unpacked/usr/libexec/brindlemoore/*; do
        file -L "$program" | grep -q ', stripped' || { echo "FAILED: not stripped: $(file -L "$program")"; exit 1; }
    done
fi
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/brindlemoore ./usr/share/man/man1/brindlemoore.1 \
    ./usr/share/man/man5/brindlemoore.toml.5 \
    ./usr/libexec/brindlemoore/menu ./usr/libexec/brindlemoore/zk_conf \
    ./usr/libexec/brindlemoore/zk_setup ./usr/libexec/brindlemoore/zk_start \
    ./usr/libexec/brindlemoore/foldgate ./usr/libexec/brindlemoore/command_com \
    ./usr/libexec/brindlemoore/dos_find ./usr/libexec/brindlemoore/dos_xcopy; do
    grep -qF " $path" <<<"$contents" || { echo "FAILED: the package lacks $path"; exit 1; }
done
# What it depends on must be packages a Debian machine has.
depends=$(dpkg-deb -f "$deb" Depends)
for package in $(tr ',' '\n' <<<"$depends" | sed 's/(.*)//; s/|.*//' | tr -d ' '); do
    dpkg -s "$package" >/dev/null 2>&1 || { echo "FAILED: depends on $package, not installed here"; exit 1; }
done

# Install it.
if $machine; then
    root=""
    package_tool=(dpkg)
else
    root="$work/root"
    mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info" "$root/etc"
    touch "$root/var/lib/dpkg/status"
    printf '/bin/sh\n' >"$root/etc/shells"
    # The scratch root has no libc and no shell of its own: the machine's serve, and the
    # package's scripts run outside it (they are given the root in DPKG_ROOT).
    package_tool=(dpkg --root="$root" --force-depends --force-not-root --force-script-chrootless
        --log=/dev/null)
fi
"${package_tool[@]}" -i "$deb" >"$work/dpkg.log" 2>&1 ||
    { cat "$work/dpkg.log"; echo "FAILED: dpkg -i"; exit 1; }
command="$root/usr/bin/brindlemoore"
if $machine; then
    found=$(command -v brindlemoore) || { echo "FAILED: brindlemoore is not on PATH"; exit 1; }
    [ "$found" = "$command" ] || { echo "FAILED: brindlemoore is $found"; exit 1; }
fi
[ -x "$command" ] || { echo "FAILED: $command is missing"; exit 1; }
manual="$root/usr/share/man/man1/brindlemoore.1"
grep -q '^\.TH BRINDLEMOORE 1' "$manual" || { echo "FAILED: no man page at $manual"; exit 1; }
# A login shell (chsh -s) must be listed in /etc/shells.
grep -qx /usr/bin/brindlemoore "$root/etc/shells" ||
    { echo "FAILED: /usr/bin/brindlemoore is not in $root/etc/shells"; exit 1; }
version=$("$command" --version)
[[ "$version" == "brindlemoore (Brindlemoore) "* ]] || { echo "FAILED: --version said $version"; exit 1; }

# Run it as a new user: an empty data home, nothing set.
export XDG_DATA_HOME="$work/data"
unset BRINDLE_DRIVE_C COMSPEC
drive_c="$XDG_DATA_HOME/brindlemoore/C"
marker="$work/selection-ran"
cat >"$work/session.sh" <<SESSION
#!/usr/bin/env bash
"$command"
echo "FIRST RUN ENDED \$?"
read -r _
"$command" --configure
echo "CONFIGURE ENDED \$?"
read -r _
"$command"
echo "SECOND RUN ENDED \$?"
sleep 600
SESSION

session=package
source "$(dirname "${BASH_SOURCE[0]}")/lib/terminal.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/installation.sh"
start_session "bash $work/session.sh"

# First run: the installer, then the editor left without a selection.
wait_for "Press ESC to abort now, or press Space to continue"
keys Space
wait_for "Press any key to continue..." 900
keys x
wait_for "Modify/Create Main Menu"
keys Escape
wait_for "Brindlemoore Installation Was A Success!"
wait_for "Press Enter to start the menu..."
keys Enter
wait_for "Fatal Error #03 Occured at"
wait_for "brindlemoore: the menu is empty; add a selection with brindlemoore --configure"
wait_for "FIRST RUN ENDED 1"
[ -f "$drive_c/MENU.BAT" ] || fail "C:\\MENU.BAT is missing"
keys Enter

# The program the new selection runs: C:\TOOLS\HELLO.COM.
mkdir -p "$drive_c/TOOLS"
cat >"$drive_c/TOOLS/HELLO.COM" <<HELLO
#!/bin/sh
echo "HELLO FROM THE SELECTION"
pwd > "$marker"
sleep 1
HELLO
chmod +x "$drive_c/TOOLS/HELLO.COM"

# brindlemoore --configure: the editor, selection A with a program of its own on line A.
give_selection_a_program "Hello" "C" "\\TOOLS" "HELLO"
keys Escape
wait_for "CONFIGURE ENDED 0"
keys Enter

# The second run goes straight to the menu, which runs the selection and comes back.
wait_for "Welcome To The Main Menu"
wait_for "Hello"
keys a
wait_for "HELLO FROM THE SELECTION"
[ -f "$marker" ] || fail "the selection's program did not run"
wait_without "HELLO FROM THE SELECTION"
wait_for "Welcome To The Main Menu"
keys C-x
wait_for "SECOND RUN ENDED 0"
tmux -S "$socket" kill-server 2>/dev/null || true

# Removed (and purged), it leaves neither its command nor its line in /etc/shells.
"${package_tool[@]}" -P brindlemoore >"$work/dpkg.log" 2>&1 ||
    { cat "$work/dpkg.log"; echo "FAILED: dpkg -r"; exit 1; }
[ ! -e "$command" ] || { echo "FAILED: $command is still there"; exit 1; }
[ ! -e "$root/usr/libexec/brindlemoore" ] || { echo "FAILED: the programs are still there"; exit 1; }
! grep -qx /usr/bin/brindlemoore "$root/etc/shells" ||
    { echo "FAILED: /usr/bin/brindlemoore is still in $root/etc/shells"; exit 1; }
echo "package, installed with dpkg ($($machine && echo "into this machine" || echo "into a scratch root")): passed"
