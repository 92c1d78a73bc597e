#!/usr/bin/env bash
# Checks the layers of the tree: a folder includes only its own headers and those of the layers
# below it; only platform/ includes host (POSIX) headers; the tests' helpers (tests/support) serve
# the tests and the benchmarks alone; and front/, the top, is included by nothing but its own
# tests. Prints each offending include. The build runs it before it compiles any library.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 1

declare -A below=(
  [platform]="platform"
  [shared]="shared platform"
  [menu]="menu shared platform"
  [config]="config shared platform"
  [setup]="setup shared platform"
  [dos]="dos shared platform"
  [front]="front menu config setup dos shared platform"
)
# Everything but the front door, for the test helpers and the benchmarks.
all_but_front="menu config setup dos shared platform"
# Tests use their layer and those below; the editor's and installer's tests run the real
# interpreter, the editor's start from the installer's data set, system tests see everything.
declare -A tests_below=(
  [platform]="${below[platform]}"
  [shared]="${below[shared]}"
  [menu]="${below[menu]}"
  [dos]="${below[dos]}"
  [setup]="${below[setup]} dos"
  [config]="${below[config]} setup dos"
  [front]="${below[front]}"
  [system]="$all_but_front"
  [support]="$all_but_front"
)
# The suites whose own helpers (tests/<suite>/*.hpp) a suite's tests may include, beside
# tests/support.
declare -A helper_suites=(
  [system]="system setup config menu dos"
  [config]="config setup"
)
host_headers='unistd\.h|sys/|termios\.h|fcntl\.h|signal\.h|csignal|poll\.h|dirent\.h|pwd\.h|spawn\.h|term\.h|curses\.h|langinfo\.h|pty\.h|utmp\.h|grp\.h'
host_include="^#include <($host_headers)"

failures=0
complain() {
  printf '%s\n' "$1"
  failures=$((failures + 1))
}

# Sets `allowed` (the top folders a file may include from), `helpers` (the tests/ folders it may
# include from) and `host` (whether it may include host headers), by the folder the file is in.
rules_for() {
  local file=$1 folder=${1%%/*}
  helpers="" host=yes
  if [ "$folder" = tests ]; then
    local suite=${file#tests/}
    suite=${suite%%/*}
    allowed=${tests_below[$suite]-}
    helpers="support ${helper_suites[$suite]:-$suite}"
    [ -n "$allowed" ] || complain "$file: tests/$suite/ is a suite that this check does not know"
  elif [ "$folder" = bench ]; then
    allowed="bench $all_but_front"
    helpers=support
  else
    allowed=${below[$folder]}
    [ "$folder" = platform ] || host=no
  fi
}

# Every C++ file of the layers, the tests and the benchmarks, with its includes, in one pass.
folders=("${!below[@]}" tests bench)
mapfile -t files < <(find "${folders[@]}" -name '*.[ch]pp' -type f 2>/dev/null | sort)
[ "${#files[@]}" -gt 0 ] || { echo "layers: no source files under $root"; exit 1; }

current=""
while IFS= read -r entry; do
  file=${entry%%:*}
  line=${entry#*:}
  if [ "$file" != "$current" ]; then
    current=$file
    rules_for "$file"
  fi
  if [[ "$line" == '#include <'* ]]; then
    if [ "$host" = no ] && [[ "$line" =~ $host_include ]]; then
      complain "$file includes a host header: only platform/ talks to the host"
    fi
    continue
  fi
  target=${line#*\"}
  target=${target%%\"*}
  top=${target%%/*}
  if [ "$top" = tests ]; then
    sub=${target#tests/}
    sub=${sub%%/*}
    if [ -z "$helpers" ]; then
      complain "$file includes $target: test helpers are for the tests and benchmarks only"
    elif [[ " $helpers " != *" $sub "* ]]; then
      complain "$file includes $target: a test helper of another suite"
    fi
  elif [[ " $allowed " != *" $top "* ]]; then
    complain "$file includes $target: $top/ is not below this layer"
  fi
done < <(grep -H -E '^#include ["<]' "${files[@]}")

if [ "$failures" -gt 0 ]; then
  echo "$failures include(s) cross the layers: move the code to the layer that owns it."
  exit 1
fi
echo "layers: every include stays within its layer or below"
