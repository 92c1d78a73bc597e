#!/usr/bin/env bash
# The summary test.sh prints after each ctest run, on a small ctest project of its own: a test
# that passes, one that fails, one that times out, one whose program is missing, a Google Test
# skip and a script skip (status 77). Each skip is listed with its reason, a test that could not
# start counts as failed, and the counts line adds up; --total sums several runs and names
# every failed test with its run.
# Usage: test_report.sh <folder of the built programs> (not used)
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
report="$repo/scripts/test-report.py"
skip() {
    echo "SKIPPED: $*"
    exit 77
}
command -v python3 >/dev/null || skip "python3 is not installed"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/CMakeLists.txt" <<'PROJECT'
cmake_minimum_required(VERSION 3.20)
project(sample NONE)
enable_testing()
add_test(NAME passes COMMAND true)
add_test(NAME fails COMMAND sh -c "echo wrong; exit 1")
add_test(NAME hangs COMMAND sleep 30)
set_tests_properties(hangs PROPERTIES TIMEOUT 1)
add_test(NAME lost COMMAND /nonexistent/program)
add_test(NAME gtest_skip COMMAND sh -c "printf '%s\\n' '[ RUN      ] Files.ReadOnly' 'files_test.cpp:12: Skipped' 'the superuser writes anywhere' '[  SKIPPED ] Files.ReadOnly (0 ms)'")
set_tests_properties(gtest_skip PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
add_test(NAME script_skip COMMAND sh -c "echo 'SKIPPED: xterm is not installed'; exit 77")
set_tests_properties(script_skip PROPERTIES SKIP_RETURN_CODE 77)
PROJECT
cmake -S "$work" -B "$work/build" >/dev/null
(cd "$work/build" && ctest --output-junit "$work/run.xml" >/dev/null 2>&1) || true

expect() {
    local what=$1 wanted=$2 got=$3
    [ "$got" = "$wanted" ] || {
        printf 'FAILED: %s\n--- wanted ---\n%s\n--- got ---\n%s\n' "$what" "$wanted" "$got"
        exit 1
    }
}
expect "the summary of one run" "failed: lost: not run: Unable to find executable
skipped: gtest_skip: the superuser writes anywhere
skipped: script_skip: xterm is not installed
1 passed, 3 failed, 2 skipped" "$(python3 "$report" "$work/run.xml")"

cp "$work/run.xml" "$work/sanitizer-run.xml"
expect "the totals of two runs" "failed in run: fails
failed in run: hangs
failed in run: lost
failed in sanitizer-run: fails
failed in sanitizer-run: hangs
failed in sanitizer-run: lost
2 passed, 6 failed, 4 skipped" \
    "$(python3 "$report" --total "$work/run.xml" "$work/sanitizer-run.xml")"

# A run that left no report did not finish: it counts as a failure.
expect "a missing report" "failed in missing: $work/missing.xml
0 passed, 1 failed" \
    "$(python3 "$report" --total "$work/missing.xml")"
echo "test report: passed"
