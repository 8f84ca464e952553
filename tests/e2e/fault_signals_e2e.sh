#!/usr/bin/env bash
# Signals of faults (a crash, an abort, or such a signal sent) give the terminal back
# before the program ends by them, as the ending signals do.
ZORBELIX=$1
source "$(dirname "$0")/run_in_tmux.sh"

printf '\r\n' >"$E2E_DIR/ZORBELIX.INF"  # no notice, the current drive
printf '%-63s\r\n' "01/02/90 1" >"$E2E_DIR/XYZ.STK"

# A sanitizer's build hands the fault to the sanitizer, which reports it and exits with 1.
sanitized=no
grep -q __asan_init "$ZORBELIX" && sanitized=yes

# name, the status the shell sees (128 + N)
for case in "SEGV 139" "BUS 135" "ILL 132" "FPE 136" "ABRT 134" "TRAP 133" "SYS 159"; do
    read -r signal expected <<<"$case"
    E2E_BEFORE="ulimit -c 0" e2e_start
    e2e_wait_for "INPUT STOCK HISTORY FILE NAME: ?"
    e2e_keys XYZ Enter
    e2e_wait_for "MAIN MENU"
    kill -s "$signal" "$(e2e_pid)"
    status=$(e2e_wait_exit)
    [ "$sanitized" = yes ] && [ "$status" = 1 ] && expected=1
    e2e_expect "SIG$signal ends with status $expected (got $status)" test "$status" = "$expected"
    e2e_expect "SIG$signal: the terminal is restored" e2e_terminal_restored
done
echo "fault signals e2e: all passed"
