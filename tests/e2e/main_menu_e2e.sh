#!/usr/bin/env bash
# The real binary in tmux: the notice on a fresh start, the disk and file questions, the
# main menu with its running clock, and F10 ending with status 0.
ZORBELIX=$1
source "$(dirname "$0")/run_in_tmux.sh"

e2e_start
e2e_wait_for "Press any key to continue"
# The notice itself, row by row, is the golden screen of contribution_notice_test.cpp.
e2e_expect "the notice in its box" grep -qF "╚═══" <(e2e_screen)
e2e_keys Space
e2e_wait_for "INPUT DISK FOR DATA (ABCD): ?"
e2e_keys Enter
e2e_wait_for "INPUT STOCK HISTORY FILE NAME: ?"
e2e_keys "xyz" Enter
e2e_wait_for "DO YOU WISH TO CREATE A NEW STOCK FILE [Y/N] ?"
e2e_keys y
e2e_wait_for "MAIN MENU"
e2e_expect "the banner names the file" grep -qF "xyz ZORBELIX TREND ANALYSIS" <(e2e_screen)
e2e_expect "one entry in memory" grep -qF "NUMBER OF ENTRIES IN MEMORY =  1" <(e2e_screen)
e2e_expect "the menu box" grep -qF "│ F9 │ DELETE DATA          │ F10│ EXIT TO SYSTEM       │" <(e2e_screen)
first=$(e2e_screen | sed -n 20p)
sleep 1.3
second=$(e2e_screen | sed -n 20p)
e2e_expect "the clock runs on row 20" test "$first" != "$second"
e2e_expect "the clock stands at column 36" grep -qE '^ {35}[0-2][0-9]:[0-5][0-9]:[0-5][0-9]' <<<"$second"
e2e_expect_screen "the main menu, whole" <<'EOF'
                   ╔══════════════════════════════════════╗
                          xyz ZORBELIX TREND ANALYSIS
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




                       NUMBER OF ENTRIES IN MEMORY =  1
EOF
e2e_expect "typed xyz created XYZ.STK" test -f "$E2E_DIR/XYZ.STK"
e2e_expect "the hand-over file" test -f "$E2E_DIR/ZORBELIX.INF"
e2e_keys F10
status=$(e2e_wait_exit)
e2e_expect "F10 ends with status 0" test "$status" = 0
e2e_expect "F10 deletes the hand-over file" test ! -e "$E2E_DIR/ZORBELIX.INF"

# A second start with the hand-over file present: no notice, straight to the file name.
printf '\r\n' > "$E2E_DIR/ZORBELIX.INF"
e2e_start
e2e_wait_for "INPUT STOCK HISTORY FILE NAME: ?"
e2e_expect "no notice with the hand-over file" e2e_screen_lacks "Press any key"
e2e_expect_screen "the file name question with the listing, whole" <<'EOF'
                   ╔══════════════════════════════════════╗
                                ZORBELIX TREND ANALYSIS
                                  VERSION 1.2
                      OPEN SOURCE - BY THE ZORBELIX TEAM
                   ╚══════════════════════════════════════╝

XYZ     .STK


INPUT STOCK HISTORY FILE NAME: ?
EOF
e2e_expect "the listing shows XYZ.STK" grep -qF "XYZ     .STK" <(e2e_screen)
e2e_keys Enter
status=$(e2e_wait_exit)
e2e_expect "an empty name ends with status 0" test "$status" = 0
e2e_expect "an empty name keeps the hand-over file" test -e "$E2E_DIR/ZORBELIX.INF"

# SIGTERM while a question waits: the terminal is given back and the status is 128 + 15.
e2e_start
e2e_wait_for "INPUT STOCK HISTORY FILE NAME: ?"
pane_shell=$(tmux -L "$E2E_SOCKET" display-message -p -t "$E2E_SESSION" '#{pane_pid}')
pkill -TERM -P "$pane_shell"
status=$(e2e_wait_exit)
e2e_expect "SIGTERM ends with status 143" test "$status" = 143
e2e_expect "SIGTERM keeps the hand-over file" test -e "$E2E_DIR/ZORBELIX.INF"
