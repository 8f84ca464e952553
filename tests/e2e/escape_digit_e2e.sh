#!/usr/bin/env bash
# The real binary in tmux, at human speed: Esc, a pause, then a digit. Where a digit cannot
# be an answer (a menu, a chart, a yes/no question) the pair is a function key; at every
# question that takes typed text Esc keeps its meaning and the digit is typed.
ZORBELIX=$1
source "$(dirname "$0")/run_in_tmux.sh"

printf '\r\n' >"$E2E_DIR/ZORBELIX.INF"  # no notice, the current drive
cp "$(dirname "$0")/../../samples/HARBOR.STK" "$E2E_DIR/"
original=$(cat "$E2E_DIR/HARBOR.STK")

# esc_digit DIGITS: Esc, a pause as a person makes, then the digits.
esc_digit() {
    e2e_keys Escape
    sleep 0.3
    e2e_keys "$1"
    sleep 0.3
}

e2e_start
e2e_wait_for "INPUT STOCK HISTORY FILE NAME: ?"
e2e_keys "HARBOR" Enter
e2e_wait_for "MAIN MENU"

# Each case: where it is, the keys that lead there (from the main menu or the case before),
# what is on the screen there, the digits after Esc, and what the screen shows then.
cases=(
    "main menu|||1|DATE (MM/DD/YY) :?"
    "form date after a refused date|13/45/26 Enter|NOT A DATE - TYPE IT AS MM/DD/YY|05/02/25|:? 05/02/25"
    "form value field|Enter|VOLUME IN HUNDREDS :?|12|IN HUNDREDS :? 12"
    "yes/no: IS THE DATA CORRECT|Enter Enter Enter Enter Enter|IS THE DATA CORRECT [Y/N]:|9|INPUT THE RECORD NUMBER TO DELETE"
    "record number to delete|||12|TO DELETE 12"
    "analysis settings: periods|Escape Enter M-4 F9|INPUT NUMBER OF PERIODS BACK TO PLOT:?|5|PLOT:? 5"
    "chart|Enter F1|TREND OF LAST(CLOSING) PRICE|2|TREND OF ON BALANCE VOLUME"
    "analysis menu after the chart|||0|MAIN MENU"
    "file name question|F5|INPUT STOCK HISTORY FILE NAME: ?|7|FILE NAME: ? 7"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name keys there digits shows <<<"$row"
    for key in $keys; do  # one at a time: Esc and Enter sent together would be Alt+Enter
        e2e_keys "$key"
        sleep 0.2
    done
    if [ -n "$there" ]; then e2e_wait_for "$there"; fi
    esc_digit "$digits"
    e2e_wait_for "$shows" 5
    echo "ok: $name: Esc then $digits"
done
e2e_expect "nothing was deleted and nothing added" test "$(cat "$E2E_DIR/HARBOR.STK")" = "$original"

# Alt+0 is F10 at a question that takes text.
e2e_keys M-0
status=$(e2e_wait_exit)
e2e_expect "Alt+0 ends with status 0" test "$status" = 0
