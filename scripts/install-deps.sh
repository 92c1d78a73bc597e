#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail
missing=()
# Servers such as sshd live in sbin, which a user's PATH may leave out.
export PATH="$PATH:/usr/sbin:/sbin"
# Tools, by the command they bring (a tool installed another way counts too): the build, the
# formatting check, the Debian package (dpkg-shlibdeps, file) and its manual page (groff), the
# end-to-end terminal tests (tmux, python3), DOS programs and the differential interpreter test
# (dosbox), the remote-login tests (sshd, ssh, ssh-keygen) and the tests that look at a real
# terminal window under a virtual X server (Xvfb, xterm, xwd, convert).
for pair in g++:g++ cmake:cmake make:make clang-format:clang-format dpkg-shlibdeps:dpkg-dev \
  file:file groff:groff-base tmux:tmux python3:python3 dosbox:dosbox sshd:openssh-server \
  ssh:openssh-client ssh-keygen:openssh-client Xvfb:xvfb xterm:xterm xwd:x11-apps \
  convert:imagemagick; do
  command -v "${pair%%:*}" >/dev/null 2>&1 || missing+=("${pair#*:}")
done
# Libraries and data, by package (xfonts-base: the fixed font xterm shows under Xvfb).
for package in libgtest-dev libncurses-dev xfonts-base; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
# A package that brings two of the commands is named once.
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
