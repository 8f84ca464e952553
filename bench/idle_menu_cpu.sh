#!/usr/bin/env bash
# The idle screens' cost: the real binary in an 80x25 tmux terminal, left alone at the main
# menu, then at the analysis menu, then at a chart shown as a sixel picture (--graphics
# sixel: encoded once, whatever tmux does with it); its CPU time (from /proc/PID/schedstat,
# in nanoseconds) over DURATION seconds (60 unless given), in percent of one core.
#   bench/idle_menu_cpu.sh build/zorbelix [DURATION]
# Targets: under 0.02 % for each menu, under 0.1 % at the chart.
set -euo pipefail

ZORBELIX=$(realpath "$1")
DURATION=${2:-60}
SOCKET="zorbelix-idle-$$"
DIR=$(mktemp -d)
cleanup() {
    tmux -L "$SOCKET" kill-server 2>/dev/null || true
    rm -rf "$DIR"
}
trap cleanup EXIT
cp "$(dirname "$0")/../samples/HARBOR.STK" "$DIR/"

tmux -L "$SOCKET" -f /dev/null new-session -d -s idle -x 80 -y 25 \
    "cd '$DIR' && LANG=C.UTF-8 LC_ALL=C.UTF-8 exec '$ZORBELIX' --graphics sixel"
PID=$(tmux -L "$SOCKET" display-message -p -t idle '#{pane_pid}')
keys() { tmux -L "$SOCKET" send-keys -t idle "$@"; }
wait_for() {
    for _ in $(seq 100); do
        tmux -L "$SOCKET" capture-pane -p -t idle | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    echo "the screen never showed: $1" >&2
    exit 1
}
wait_gone() {  # a sixel picture leaves no text that tmux shows: the menu going says it is up
    for _ in $(seq 100); do
        tmux -L "$SOCKET" capture-pane -p -t idle | grep -qF -- "$1" || return 0
        sleep 0.1
    done
    echo "the screen kept showing: $1" >&2
    exit 1
}
cpu_ns() { awk '{print $1}' "/proc/$PID/schedstat"; }

measure() {  # measure NAME
    sleep 2  # let the menu settle
    local before after
    before=$(cpu_ns)
    sleep "$DURATION"
    after=$(cpu_ns)
    awk -v name="$1" -v ns=$((after - before)) -v s="$DURATION" \
        'BEGIN { printf "%-14s %8.3f ms CPU in %d s = %.4f %% of a core\n", name, ns / 1e6, s, 100 * ns / (s * 1e9) }'
}

wait_for "Press any key to continue"
keys Space
wait_for "INPUT DISK FOR DATA"
keys Enter
wait_for "INPUT STOCK HISTORY FILE NAME"
keys harbor Enter
wait_for "MAIN MENU"
measure "main menu"
keys F4
wait_for "ANALYSIS MENU"
measure "analysis menu"
keys F1
wait_gone "ANALYSIS MENU"
measure "sixel chart"
