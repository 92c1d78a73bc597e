#!/usr/bin/env bash
# From a fresh clone to a working menu in one command: installs what the build needs, builds,
# installs Brindlemoore into drive C: the first time (the install launcher and the installer),
# and starts C:\MENU.BAT through the command interpreter. Run again, it goes straight to the
# menu, with the installed programs brought up to date with the build.
set -euo pipefail
repo=$(cd "$(dirname "$0")" && pwd)
cd "$repo"
scripts/install-deps.sh
scripts/build.sh build
bin="$repo/build/bin"

# Where a DOS path lies on the host, found by the install launcher with the programs' own drive
# table and name rules (so a folder holding several case variants means the same file here).
where() {
    "$bin/foldgate" --where "$1"
}

installed() {
    where 'C:\BRINDLE\MENU.CFG' >/dev/null
}

if installed; then
    "$bin/foldgate" --programs-only
else
    "$bin/foldgate" || true
    if ! installed; then
        echo "Brindlemoore is not installed: the installation did not finish."
        echo "Run ./run.sh again to install it."
        exit 1
    fi
    # Leave the installer's success message on the screen until the user is ready.
    read -r -p "Press Enter to start the menu... " _ || true
fi

interpreter=$(where 'C:\COMMAND.COM')
export COMSPEC="$interpreter"
cd "$(where 'C:\')"
exec "$interpreter" 'C:\MENU.BAT'
