# Helpers for end-to-end tests that drive the real binary in a detached tmux session.
# Source this file; set ZORBELIX (the binary) first.

set -euo pipefail

E2E_RUN=0
E2E_SOCKET="zorbelix-e2e-$$-0"
E2E_SESSION="e2e"
E2E_DIR=$(mktemp -d)

e2e_cleanup() {
    tmux -L "$E2E_SOCKET" kill-server 2>/dev/null || true
    rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

# e2e_start ARGS...: starts the program in $E2E_DIR in an 80x25 terminal (E2E_ROWS rows
# when set); its exit status lands in $E2E_DIR/.status. $E2E_BEFORE, when set, is a shell
# command run first in the same shell (a limit: "ulimit -f 4"). A second start ends the
# first one's tmux server and uses a
# socket of its own, so that it never meets a server that is still shutting down.
e2e_start() {
    tmux -L "$E2E_SOCKET" kill-server 2>/dev/null || true
    E2E_RUN=$((E2E_RUN + 1))
    E2E_SOCKET="zorbelix-e2e-$$-$E2E_RUN"
    rm -f "$E2E_DIR/.status"
    tmux -L "$E2E_SOCKET" -f /dev/null new-session -d -s "$E2E_SESSION" -x 80 -y "${E2E_ROWS:-25}" \
        "cd '$E2E_DIR' && ${E2E_BEFORE:-true} && LANG=C.UTF-8 LC_ALL=C.UTF-8 '$ZORBELIX' $*; echo \$? > '$E2E_DIR/.status'; sleep 30"
    tmux -L "$E2E_SOCKET" set-option -t "$E2E_SESSION" remain-on-exit on >/dev/null
}

# e2e_start_at_name_question ARGS...: the usual start-up, up to the file-name question: the
# program started as by e2e_start ARGS. When there is no hand-over file, one naming the
# current drive is written first, so that neither the notice nor the disk question comes.
e2e_start_at_name_question() {
    [ -e "$E2E_DIR/ZORBELIX.INF" ] || [ -L "$E2E_DIR/ZORBELIX.INF" ] ||
        printf '\r\n' >"$E2E_DIR/ZORBELIX.INF"
    e2e_start "$@"
    e2e_wait_for "INPUT STOCK HISTORY FILE NAME: ?"
}

# e2e_open NAME [ARGS...]: the usual start-up, up to the main menu with the history NAME of
# the hand-over file's drive open (NAME.STK is there).
e2e_open() {
    local name=$1
    shift
    e2e_start_at_name_question "$@"
    e2e_keys "$name" Enter
    e2e_wait_for "MAIN MENU"
}

# e2e_create NAME [ARGS...]: the same for a NAME.STK that is not there yet: the question
# whether to create it is answered Y.
e2e_create() {
    local name=$1
    shift
    e2e_start_at_name_question "$@"
    e2e_keys "$name" Enter
    e2e_wait_for "DO YOU WISH TO CREATE A NEW STOCK FILE [Y/N] ?"
    e2e_keys y
    e2e_wait_for "MAIN MENU"
}

# The program's process id, while it runs.
e2e_pid() {
    local shell
    shell=$(tmux -L "$E2E_SOCKET" display-message -p -t "$E2E_SESSION" '#{pane_pid}')
    pgrep -P "$shell" -x "$(basename "$ZORBELIX" | cut -c1-15)"
}

# e2e_terminal_restored: true when the pane is back on the normal screen with line editing
# and echo on (after the program has ended).
e2e_terminal_restored() {
    local tty
    [ "$(tmux -L "$E2E_SOCKET" display-message -p -t "$E2E_SESSION" '#{alternate_on}')" = 0 ] ||
        return 1
    tty=$(tmux -L "$E2E_SOCKET" display-message -p -t "$E2E_SESSION" '#{pane_tty}')
    stty -F "$tty" -a | grep -qE '(^| )icanon( |$)' && stty -F "$tty" -a | grep -qE '(^| )echo( |$)'
}

e2e_keys() { tmux -L "$E2E_SOCKET" send-keys -t "$E2E_SESSION" "$@"; }

e2e_screen() { tmux -L "$E2E_SOCKET" capture-pane -p -t "$E2E_SESSION"; }

# e2e_screen_lacks TEXT: true when the screen does not show TEXT.
e2e_screen_lacks() { ! e2e_screen | grep -qF -- "$1"; }

# e2e_wait_for TEXT [SECONDS]: waits until the screen shows TEXT.
e2e_wait_for() {
    local text=$1 seconds=${2:-10} i
    for ((i = 0; i < seconds * 10; i++)); do
        if e2e_screen | grep -qF -- "$text"; then return 0; fi
        sleep 0.1
    done
    echo "FAIL: the screen never showed: $text" >&2
    e2e_screen >&2
    exit 1
}

# e2e_wait_gone TEXT [SECONDS]: waits until the screen no longer shows TEXT (a key has
# reached the program only when what it clears is gone).
e2e_wait_gone() {
    local text=$1 seconds=${2:-10} i
    for ((i = 0; i < seconds * 10; i++)); do
        if e2e_screen_lacks "$text"; then return 0; fi
        sleep 0.1
    done
    echo "FAIL: the screen still shows: $text" >&2
    e2e_screen >&2
    exit 1
}

# e2e_wait_exit [SECONDS]: waits for the program to end and prints its exit status.
e2e_wait_exit() {
    local seconds=${1:-10} i
    for ((i = 0; i < seconds * 10; i++)); do
        if [ -s "$E2E_DIR/.status" ]; then cat "$E2E_DIR/.status"; return 0; fi
        sleep 0.1
    done
    echo "FAIL: the program did not end" >&2
    e2e_screen >&2
    exit 1
}

e2e_expect() {  # e2e_expect DESCRIPTION CONDITION...
    local what=$1; shift
    if "$@"; then echo "ok: $what"; else echo "FAIL: $what" >&2; e2e_screen >&2; exit 1; fi
}

# The screen as a golden screen compares it: trailing blanks trimmed, and the running
# clock (HH:MM:SS anywhere on row 20) shown as HH:MM:SS.
e2e_golden_screen() {
    e2e_screen | sed -e '20s/[0-2][0-9]:[0-5][0-9]:[0-5][0-9]/HH:MM:SS/' -e 's/ *$//'
}

# e2e_expect_screen DESCRIPTION <<'EOF' (rows) EOF: the whole screen, all 25 rows, equals the
# golden screen given on stdin.
e2e_expect_screen() {
    local what=$1 expected actual
    expected=$(cat)
    actual=$(e2e_golden_screen)
    if [ "$actual" = "$expected" ]; then
        echo "ok: $what"
    else
        echo "FAIL: $what; the screen differs from the golden screen (< golden, > screen):" >&2
        diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") >&2 || true
        exit 1
    fi
}
