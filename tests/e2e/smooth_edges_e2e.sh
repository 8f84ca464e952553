#!/usr/bin/env bash
# The real binary in tmux, at human speed: Esc and then a digit a moment later is a
# function key at the main menu, and a digit where Esc erased text (escape_digit_e2e.sh has
# every place); a question asked again shows only the new answer; the form refuses a wrong
# date; a delete leaves the old content as NAME.BAK, which the file listing does not show.
ZORBELIX=$1
source "$(dirname "$0")/run_in_tmux.sh"

cp "$(dirname "$0")/../../samples/HARBOR.STK" "$E2E_DIR/"
original=$(cat "$E2E_DIR/HARBOR.STK")

e2e_open HARBOR

# Esc, a pause, 1: F1 at the main menu.
e2e_keys Escape
sleep 0.3
e2e_keys 1
e2e_wait_for "DATE (MM/DD/YY) :?"
e2e_keys "13/45/26" Enter
e2e_wait_for "NOT A DATE - TYPE IT AS MM/DD/YY"
e2e_expect "the date is asked again" grep -qE "DATE \(MM/DD/YY\) :\? [0-9]{2}/[0-9]{2}/[0-9]{2}" <(e2e_screen)

# At the date field a digit is typed after Esc; Alt+2 is F2 there.
e2e_keys M-2
e2e_wait_for "INPUT THE RECORD NUMBER TO MODIFY"
# A refused number is wiped before the question is asked again.
e2e_keys 99 Enter
e2e_wait_for "SELECT A RECORD NUMBER LESS THAN"
e2e_keys 3
sleep 0.3
e2e_expect "the row shows 3, not 39" grep -qE "TO MODIFY 3 *$" <(e2e_screen)
# Esc erases the typed 3; the 5 typed a moment later is typed, not F5.
e2e_keys Escape
sleep 0.3
e2e_keys 5
sleep 0.3
e2e_expect "Esc erased, then 5 was typed" grep -qE "TO MODIFY 5 *$" <(e2e_screen)
e2e_expect "still in modify" e2e_screen_lacks "INPUT DISK FOR DATA"
e2e_keys Escape  # then Enter alone: 0, cancel
sleep 0.1
e2e_keys Enter
e2e_wait_for "MAIN MENU"

# F9 deletes record 1 at once; HARBOR.BAK keeps the file as it was.
e2e_keys F9
e2e_wait_for "INPUT THE RECORD NUMBER TO DELETE"
e2e_keys 1 Enter
e2e_wait_for "MAIN MENU"
e2e_expect "HARBOR.BAK holds the content before the delete" test "$(cat "$E2E_DIR/HARBOR.BAK")" = "$original"
e2e_expect "HARBOR.STK lost its first line" test "$(cat "$E2E_DIR/HARBOR.STK")" = "$(tail -n +2 <<<"$original")"

# F5: the listing shows history files only.
e2e_keys F5
e2e_wait_for "INPUT STOCK HISTORY FILE NAME: ?"
e2e_expect "HARBOR.STK is listed" grep -qF "HARBOR  .STK" <(e2e_screen)
e2e_expect "HARBOR.BAK is not" e2e_screen_lacks ".BAK"

# Alt+0 at the name question is F10.
e2e_keys M-0
status=$(e2e_wait_exit)
e2e_expect "Alt+0 ends with status 0" test "$status" = 0
