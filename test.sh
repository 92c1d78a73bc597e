#!/usr/bin/env bash
# Checks the formatting, builds everything with warnings as errors and runs every test: once as
# built, once more under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
jobs=$(nproc)
scripts/check-format.sh
scripts/build.sh build -DBRINDLE_WERROR=ON
(cd build && ctest --output-on-failure -j "$jobs")
scripts/build.sh build-asan -DBRINDLE_WERROR=ON -DBRINDLE_SANITIZE=ON -DBRINDLE_BENCH=OFF
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j "$jobs")
