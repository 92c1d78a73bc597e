#!/usr/bin/env bash
# A developer's build, tests and benchmarks included (-DBRINDLE_TESTS=OFF leaves them out),
# into the folder given (default build/); extra arguments go to cmake, except
# `--target NAME`, which builds only that target (default: everything), and `--quiet`, which
# prints nothing when everything is up to date, one line when something was rebuilt, and the
# build's whole output only when it fails.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
settings=()
targets=()
quiet=false
while [ $# -gt 0 ]; do
  if [ "$1" = --target ] && [ $# -ge 2 ]; then
    targets+=(--target "$2")
    shift 2
  elif [ "$1" = --quiet ]; then
    quiet=true
    shift
  else
    settings+=("$1")
    shift
  fi
done
defaults=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRINDLE_TESTS=ON -DBRINDLE_BENCH=ON)
# One compiler job per core, but no more than the free memory holds (about 1 GiB a job, more
# under the sanitizers), so that builds running side by side do not run the machine out of it.
jobs=$(nproc)
available_kib=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
if [ "${available_kib:-0}" -gt 0 ]; then
  by_memory=$((available_kib / (1024 * 1024)))
  [ "$by_memory" -lt 1 ] && by_memory=1
  [ "$by_memory" -lt "$jobs" ] && jobs=$by_memory
fi
if ! $quiet; then
  cmake -S . -B "$dir" "${defaults[@]}" "${settings[@]}" >/dev/null
  exec cmake --build "$dir" -j "$jobs" "${targets[@]}"
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { cmake -S . -B "$dir" "${defaults[@]}" "${settings[@]}" &&
  cmake --build "$dir" -j "$jobs" "${targets[@]}"; } >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
rebuilt=$(grep -c -E '^\[ *[0-9]+%\] (Building|Linking)' "$log" || true)
[ "$rebuilt" -gt 0 ] && echo "Built the programs in $dir/ ($rebuilt steps)"
exit 0
