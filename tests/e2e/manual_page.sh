#!/usr/bin/env bash
# The manual page that the installation ships says what `brindlemoore --help` says: every
# option and every environment variable of the help is in it, and man renders it without a
# warning.
# Usage: manual_page.sh <folder of the built programs>
set -euo pipefail
bin=$(cd "${1:?usage: $0 <bin folder>}" && pwd)
page="$(dirname "${BASH_SOURCE[0]}")/../../front/brindlemoore.1"
help=$("$bin/brindlemoore" --help)

# The first word of each entry of a section of the help ("Options:", "Environment:").
section_words() {
    awk -v title="$1" '$0 == title {inside = 1; next}
        inside && /^$/ {exit}
        inside && /^  [^ ]/ {print $1}' <<<"$help" | tr -d ','
}
# Man pages write a minus as \-; a <L> stands for a letter (the page's italic L).
in_page() {
    local word=${1//-/\\-}
    word=${word%<L>}
    grep -qF -- "$word" "$page"
}

options=$(section_words "Options:")
variables=$(section_words "Environment:")
[ -n "$options" ] && [ -n "$variables" ] || { echo "FAILED: the help has no options or variables"; exit 1; }
missing=()
for word in $options $variables; do
    in_page "$word" || missing+=("$word")
done
[ ${#missing[@]} -eq 0 ] || { echo "FAILED: the manual page lacks ${missing[*]}"; exit 1; }

command -v groff >/dev/null || { echo "SKIPPED: groff is not installed (Debian package groff-base)"; exit 77; }
warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$page" 2>&1)
[ -z "$warnings" ] || { echo "FAILED: groff warns: $warnings"; exit 1; }
echo "manual page: passed ($(wc -w <<<"$options $variables") names of the help found)"
