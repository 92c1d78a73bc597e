#!/usr/bin/env bash
# From a fresh clone to a working menu in one command: installs what the build needs, builds
# the programs (not the tests) and runs brindlemoore from the build tree, which installs
# Brindlemoore into drive C: the first time and starts C:\MENU.BAT. Run again, it goes straight
# to the menu, with the installed programs brought up to date with the build. Arguments go to
# brindlemoore (./run.sh --configure opens the editor).
set -euo pipefail
repo=$(cd "$(dirname "$0")" && pwd)
cd "$repo"
scripts/install-deps.sh --programs
scripts/build.sh build --target programs --quiet
exec "$repo/build/bin/brindlemoore" "$@"
