#!/usr/bin/env bash
# The real binary in a terminal of 80 x 24 (the default of most terminals): the whole
# program, not the size notice. The main menu with its status line in row 24's place, the
# append form and its question, a chart with its dates, and the way out.
ZORBELIX=$1
source "$(dirname "$0")/run_in_tmux.sh"
E2E_ROWS=24

for k in 1 2 3; do
    printf '%-9s%-10s%-10s%-10s%-10s%-14s\r\n' "03/0${k}/84" "$((100 * k))" "$((11 + k))" \
        "$((9 + k))" "$((10 + k))" "1"
done >"$E2E_DIR/SAMPLE.STK"

e2e_start_at_name_question
e2e_expect "no size notice" e2e_screen_lacks "needs a terminal"
e2e_keys "SAMPLE" Enter
e2e_wait_for "MAIN MENU"
e2e_expect "24 rows" test "$(e2e_screen | wc -l)" = 24
e2e_expect "the banner on top" grep -qF "SAMPLE ZORBELIX TREND ANALYSIS" <<<"$(e2e_screen | sed -n 2p)"
e2e_expect "the status line on the last row" \
    grep -qF "NUMBER OF ENTRIES IN MEMORY =  3" <<<"$(e2e_screen | sed -n 24p)"

e2e_keys F1
e2e_wait_for "DATE (MM/DD/YY) :?"
e2e_keys "03/04/84" Enter "400" Enter "15" Enter "13" Enter "14" Enter "+1" Enter
e2e_wait_for "IS THE DATA CORRECT [Y/N]:"
e2e_expect "the form's question on row 23" \
    grep -qF "IS THE DATA CORRECT [Y/N]:" <<<"$(e2e_screen | sed -n 23p)"
e2e_keys y Enter
e2e_wait_for "APPEND MORE DATA ? [Y/N]:"
e2e_keys n Enter
e2e_wait_for "NUMBER OF ENTRIES IN MEMORY =  4"

e2e_keys F4
e2e_wait_for "ANALYSIS MENU"
e2e_keys F1
e2e_wait_for "TREND OF LAST(CLOSING) PRICE"
e2e_expect "the chart's title on row 1" \
    grep -qF "SAMPLE TREND OF LAST(CLOSING) PRICE" <<<"$(e2e_screen | sed -n 1p)"
e2e_expect "its dates on row 23" grep -qF "4 MAR 84" <<<"$(e2e_screen | sed -n 23p)"
e2e_keys Space
e2e_wait_for "ANALYSIS MENU"
e2e_keys F10
e2e_wait_for "MAIN MENU"
e2e_keys F10
status=$(e2e_wait_exit)
e2e_expect "F10 twice ends with status 0" test "$status" = 0
