# Helpers for end-to-end tests that run the commands in a pipe, without a terminal.
# Source this file first: the test then runs in a scratch directory ($DIR) that goes when
# the script ends, with every process whose id it added to `background`.

set -uo pipefail

DIR=$(mktemp -d)
background=()
scratch_cleanup() {
    for pid in "${background[@]}"; do kill "$pid" 2>/dev/null; done
    rm -rf "$DIR"
}
trap scratch_cleanup EXIT
cd "$DIR" || exit 1

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# line DATE VOLUME HIGH LOW CLOSE CHANGE: a history line (63 characters, CR LF).
line() { printf '%-9s%-10s%-10s%-10s%-10s%-14s\r\n' "$@"; }
# finish NAME: says NAME passed when nothing failed, and ends with the script's status.
finish() {
    [ "$failures" = 0 ] && echo "$1: all passed"
    exit $((failures > 0))
}
