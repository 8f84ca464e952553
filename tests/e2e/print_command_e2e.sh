#!/usr/bin/env bash
# The printer command without a print service: a command that fails leaves its reason on
# the screen and the listing in LPT1.TXT; a stuck one is abandoned by a function key, and
# that listing is kept too.
ZORBELIX=$1
source "$(dirname "$0")/run_in_tmux.sh"

for ((n = 1; n <= 3; n++)); do
    printf '%-8s %-8s  %-8s  %-8s  %-8s  %-8s      \r\n' "01/0$n/26" $((1000 + n)) 21.5 20.25 21 .5
done >"$E2E_DIR/DEMO.STK"

# A failing command, from the environment; the words reach it unexpanded.
export ZORBELIX_PRINTER="sh -c 'cat >/dev/null; echo \"lp: no paper in \$0\" >&2; exit 1' \$HOME"
e2e_open DEMO
e2e_wait_for "NUMBER OF ENTRIES IN MEMORY =  3"
# The clock is up before F3: it stands still while the message waits for a key.
for ((i = 0; i < 30; i++)); do
    e2e_screen | sed -n 20p | grep -qE '[0-2][0-9]:[0-5][0-9]:[0-5][0-9]' && break
    sleep 0.1
done
e2e_keys F3
e2e_wait_for 'PRINTING FAILED: lp: no paper in $HOME'
e2e_wait_for "THE LISTING WAS ADDED TO LPT1.TXT - PRESS ANY KEY TO CONTINUE"
e2e_expect_screen "the main menu with the printing failure, whole" <<'EOF'
                   ╔══════════════════════════════════════╗
                         DEMO ZORBELIX TREND ANALYSIS
                                  VERSION 1.2
                      OPEN SOURCE - BY THE ZORBELIX TEAM
                   ╚══════════════════════════════════════╝

                                ┌─────────────┐
                                │  MAIN MENU  │
           ┌────┬───────────────┴──────┬────┬─┴────────────────────┐
           │ F1 │ APPEND DATA          │ F2 │ MODIFY DATA          │
           ├────┼──────────────────────┼────┼──────────────────────┤
           │ F3 │ PRINT DATA           │ F4 │ TREND ANALYSIS MENU  │
           ├────┼──────────────────────┼────┼──────────────────────┤
           │ F5 │ CHANGE STOCK FILE    │ F6 │ VIEW RECORDS         │
           ├────┼──────────────────────┼────┼──────────────────────┤
           │ F7 │ INSERT DATA          │ F8 │ IMPORT CSV FILE      │
           ├────┼──────────────────────┼────┼──────────────────────┤
           │ F9 │ DELETE DATA          │ F10│ EXIT TO SYSTEM       │
           └────┴──────────────────────┴────┴──────────────────────┘
                                   HH:MM:SS

                    PRINTING FAILED: lp: no paper in $HOME
         THE LISTING WAS ADDED TO LPT1.TXT - PRESS ANY KEY TO CONTINUE

                       NUMBER OF ENTRIES IN MEMORY =  3
EOF
e2e_expect "the listing is in LPT1.TXT" grep -qF "RECORDS ON FILE FOR DEMO" "$E2E_DIR/LPT1.TXT"
size=$(stat -c %s "$E2E_DIR/LPT1.TXT")
e2e_keys x
e2e_wait_gone "PRINTING FAILED"  # the key cleared the message
e2e_wait_for "NUMBER OF ENTRIES IN MEMORY =  3"
e2e_keys F10
e2e_expect "F10 ends with status 0" test "$(e2e_wait_exit)" = 0

# A stuck command (the option wins over the environment): F5 abandons the wait at once.
e2e_open DEMO --printer "'sleep 60'"
e2e_wait_for "NUMBER OF ENTRIES IN MEMORY =  3"
e2e_keys F3
sleep 0.5
e2e_keys F5
e2e_wait_for "INPUT STOCK HISTORY FILE NAME: ?" 3
e2e_expect "the abandoned listing follows the first in LPT1.TXT" \
    test "$(stat -c %s "$E2E_DIR/LPT1.TXT")" = $((2 * size))
e2e_expect "the two listings are the same" \
    cmp -s <(head -c "$size" "$E2E_DIR/LPT1.TXT") <(tail -c "$size" "$E2E_DIR/LPT1.TXT")
e2e_keys "DEMO" Enter
e2e_wait_for "NUMBER OF ENTRIES IN MEMORY =  3"
e2e_keys F10
e2e_expect "F10 ends with status 0" test "$(e2e_wait_exit)" = 0
