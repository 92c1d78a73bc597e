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

# The host folder of drive C:, by the same rule as the programs use.
drive_c_folder() {
    if [ -n "${BRINDLE_DRIVE_C:-}" ]; then
        printf '%s\n' "$BRINDLE_DRIVE_C"
    elif [[ "${XDG_DATA_HOME:-}" == /* ]]; then
        printf '%s\n' "$XDG_DATA_HOME/brindlemoore/C"
    else
        printf '%s\n' "$HOME/.local/share/brindlemoore/C"
    fi
}

# The entry of a folder whose name matches without regard to case, as DOS finds it.
find_entry() {
    local folder=$1 name=$2 entry found=1
    if [ -e "$folder/$name" ]; then
        printf '%s\n' "$folder/$name"
        return 0
    fi
    shopt -s nocasematch nullglob
    for entry in "$folder"/*; do
        if [[ "${entry##*/}" == "$name" ]]; then
            printf '%s\n' "$entry"
            found=0
            break
        fi
    done
    shopt -u nocasematch nullglob
    return $found
}

installed() {
    local home
    home=$(find_entry "$drive_c" BRINDLE) && find_entry "$home" MENU.CFG >/dev/null
}

drive_c=$(drive_c_folder)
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

interpreter=$(find_entry "$drive_c" COMMAND.COM)
export COMSPEC="$interpreter"
cd "$drive_c"
exec "$interpreter" 'C:\MENU.BAT'
