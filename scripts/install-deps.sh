#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing. With
# --programs, only what building the programs needs (run.sh runs them, not the tests).
set -euo pipefail
missing=()
install_missing() {
  [ ${#missing[@]} -eq 0 ] && exit 0
  # A package that brings two of the commands is named once.
  mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  # apt and dpkg report their progress ("Reading database ... 5%") line by line: keep it in a
  # log that is shown only when the install fails.
  local log
  log=$(mktemp)
  if ! { $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq \
    -o Dpkg::Use-Pty=0 "${missing[@]}"; } >"$log" 2>&1 </dev/null; then
    cat "$log" >&2
    rm -f "$log"
    echo "Installing ${missing[*]} failed" >&2
    exit 1
  fi
  rm -f "$log"
  exit 0
}
# The build: the compiler, cmake, terminfo, toml++ (brindlemoore's menus as text, header-only)
# and Google Test, which cmake looks for even when only the programs are built.
for pair in g++:g++ cmake:cmake make:make; do
  command -v "${pair%%:*}" >/dev/null 2>&1 || missing+=("${pair#*:}")
done
for package in libgtest-dev libncurses-dev libtomlplusplus-dev; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
[ "${1:-}" = --programs ] && install_missing
# Servers such as sshd live in sbin, which a user's PATH may leave out.
export PATH="$PATH:/usr/sbin:/sbin"
# The tests' tools, by the command they bring (a tool installed another way counts too): the
# formatting check, the Debian package (dpkg-shlibdeps, file) and its manual page (groff), the
# end-to-end terminal tests (tmux, python3), DOS programs and the differential interpreter test
# (dosbox), the remote-login tests (sshd, ssh, ssh-keygen, ssh-agent, ssh-add), the process
# lists of the end-to-end tests (pgrep, ps) and the tests that look at a real terminal window
# under a virtual X server (Xvfb, xterm, xwd) and click in it (xdotool).
for pair in clang-format:clang-format dpkg-shlibdeps:dpkg-dev file:file \
  groff:groff-base tmux:tmux python3:python3 dosbox:dosbox sshd:openssh-server \
  ssh:openssh-client ssh-keygen:openssh-client ssh-agent:openssh-client ssh-add:openssh-client \
  pgrep:procps ps:procps Xvfb:xvfb xterm:xterm xwd:x11-apps xdotool:xdotool; do
  command -v "${pair%%:*}" >/dev/null 2>&1 || missing+=("${pair#*:}")
done
# The fixed font that xterm shows under Xvfb.
dpkg -s xfonts-base >/dev/null 2>&1 || missing+=(xfonts-base)
install_missing
