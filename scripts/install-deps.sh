#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail
missing=()
# Tools, by the command they bring (a tool installed another way counts too).
for pair in g++:g++ cmake:cmake make:make tmux:tmux python3:python3 clang-format:clang-format \
  dpkg-shlibdeps:dpkg-dev file:file; do
  command -v "${pair%%:*}" >/dev/null 2>&1 || missing+=("${pair#*:}")
done
# Libraries, by package.
for package in libgtest-dev libncurses-dev; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
