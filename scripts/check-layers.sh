#!/usr/bin/env bash
# Checks the layers of the tree: a folder includes only its own headers and those of the layers
# below it, and only platform/ includes host (POSIX) headers. Prints each offending line.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

declare -A below=(
  [platform]="platform"
  [shared]="shared platform"
  [menu]="menu shared platform"
  [config]="config shared platform"
  [setup]="setup shared platform"
  [dos]="dos shared platform"
  [front]="front menu config setup dos shared platform"
)
# Tests may also use their own helpers; the editor's and installer's tests run the real
# interpreter, the editor's start from the installer's data set, system tests see everything.
declare -A tests_below=(
  [platform]="${below[platform]}"
  [shared]="${below[shared]}"
  [menu]="${below[menu]}"
  [dos]="${below[dos]}"
  [setup]="${below[setup]} dos"
  [config]="${below[config]} setup dos"
  [front]="${below[front]}"
  [system]="menu config setup dos shared platform"
)
host_headers='unistd\.h|sys/|termios\.h|fcntl\.h|signal\.h|csignal|poll\.h|dirent\.h|pwd\.h|spawn\.h|term\.h|curses\.h|langinfo\.h|pty\.h|utmp\.h|grp\.h'

failures=0
complain() {
  printf '%s\n' "$1"
  failures=$((failures + 1))
}

# check FILE ALLOWED-FOLDERS... : every project include names an allowed folder.
check_includes() {
  local file=$1
  shift
  local allowed=" $* tests "
  while IFS= read -r line; do
    local target=${line#*\"}
    target=${target%%\"*}
    local top=${target%%/*}
    if [ "$top" = tests ]; then
      local sub=${target#tests/}
      sub=${sub%%/*}
      [[ " support $TEST_SUITES " == *" $sub "* ]] && continue
      complain "$file includes $target: a test helper of another suite"
    elif [[ "$allowed" != *" $top "* ]]; then
      complain "$file includes $target: $top/ is not below this layer"
    fi
  done < <(grep -h '^#include "' "$file")
}

for layer in "${!below[@]}"; do
  for file in "$layer"/*.cpp "$layer"/*.hpp "$layer"/*/*.cpp "$layer"/*/*.hpp; do
    [ -f "$file" ] || continue
    TEST_SUITES="" check_includes "$file" ${below[$layer]}
    if [ "$layer" != platform ] && grep -n -E "^#include <($host_headers)" "$file" >/dev/null; then
      complain "$file includes a host header: only platform/ talks to the host"
    fi
  done
done

for suite in "${!tests_below[@]}"; do
  for file in tests/"$suite"/*.cpp tests/"$suite"/*.hpp; do
    [ -f "$file" ] || continue
    suites=$suite
    [ "$suite" = system ] && suites="system setup config menu dos"
    [ "$suite" = config ] && suites="config setup"
    TEST_SUITES=$suites check_includes "$file" ${tests_below[$suite]}
  done
done

if [ "$failures" -gt 0 ]; then
  echo "$failures include(s) cross the layers: move the code to the layer that owns it."
  exit 1
fi
echo "layers: every include stays within its layer or below"
