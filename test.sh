#!/usr/bin/env bash
# Checks the formatting, builds everything with warnings as errors and runs every test: once as
# built, once more under AddressSanitizer and UndefinedBehaviorSanitizer. One line before each
# phase, every skipped test with its reason, and a last line with the totals. Ends with status
# 0 only when every phase passed.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
jobs=$(nproc)
reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT
failed_phases=()

phase() { echo "=== test.sh: $* ==="; }

# The ctest run of one build folder; its JUnit report goes into $reports/<name>.xml.
run_tests() {
  local folder=$1 name=$2
  shift 2
  if ! (cd "$folder" && env "$@" ctest --output-on-failure -j "$jobs" \
    --output-junit "$reports/$name.xml"); then
    failed_phases+=("${name//-/ }")
  fi
  python3 scripts/test-report.py "$reports/$name.xml"
}

# The totals over every test run so far, and the status to end with.
finish() {
  echo "=== test.sh: totals ==="
  local total="0 passed, 0 failed" runs
  runs=("$reports"/*.xml)
  [ -e "${runs[0]}" ] && total=$(python3 scripts/test-report.py --total "${runs[@]}")
  if [ ${#failed_phases[@]} -eq 0 ]; then
    echo "$total"
    exit 0
  fi
  echo "$total (failed: ${failed_phases[*]})"
  exit 1
}

phase "format check"
scripts/check-format.sh || failed_phases+=("format check")

phase "build (warnings as errors)"
if ! scripts/build.sh build -DBRINDLE_WERROR=ON -DBRINDLE_TESTS=ON -DBRINDLE_BENCH=ON; then
  failed_phases+=("build")
  finish
fi

phase "tests"
run_tests build tests

phase "sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer)"
if ! scripts/build.sh build-asan -DBRINDLE_WERROR=ON -DBRINDLE_SANITIZE=ON -DBRINDLE_TESTS=ON \
  -DBRINDLE_BENCH=OFF; then
  failed_phases+=("sanitizer build")
  finish
fi

phase "sanitizer tests"
run_tests build-asan sanitizer-tests ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
finish
