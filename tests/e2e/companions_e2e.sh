#!/usr/bin/env bash
# The real binary in tmux on a history of 5,040 lines: append and insert write past the
# 1301 records held in memory; F6 starts the record browser (first, middle and last page,
# a jump by number and by date) and F8 the import screen (a bad CSV refused, a good one
# imported); leaving either comes back to the main menu with the same file. The binary
# alone, without its companions beside it, labels F6 and F8 "NOT USED" and starts over.
ZORBELIX=$1
source "$(dirname "$0")/run_in_tmux.sh"

# 5040 records, one a day of 28-day months from 01/01/10, the volume the line's number.
awk 'BEGIN { for (i = 0; i < 5040; i++)
    printf "%-9s%-54s\r\n", sprintf("%02d/%02d/%02d", int(i / 28) % 12 + 1, i % 28 + 1, 10 + int(i / 336)), i + 1 }' \
    >"$E2E_DIR/LONG.STK"
printf '\r\n' >"$E2E_DIR/ZORBELIX.INF"  # no notice, the current drive
printf 'Date,High,Low,Close,Volume\n2025-01-02,12,11,11.5,100000\n2025-01-03,12.5,11.875,12.25,123450\n' \
    >"$E2E_DIR/GOOD.CSV"
printf 'Date,Close\n2025-01-02,abc\n' >"$E2E_DIR/BAD.CSV"
lines() { wc -l <"$E2E_DIR/LONG.STK" | tr -d ' '; }
line() { sed -n "$1p" "$E2E_DIR/LONG.STK" | tr -d '\r' | sed 's/ *$//'; }
row() { e2e_screen | sed -n "$1p" | sed 's/ *$//'; }

e2e_start
e2e_wait_for "INPUT STOCK HISTORY FILE NAME: ?"
e2e_keys "LONG" Enter
e2e_wait_for "│  MAIN MENU  │"
e2e_expect "F6 names the record browser" grep -qF "│ F6 │ VIEW RECORDS         │" <(e2e_screen)
e2e_expect "F8 names the import screen" grep -qF "│ F8 │ IMPORT CSV FILE      │" <(e2e_screen)
e2e_expect "the newest 1301 in memory" grep -qF "NUMBER OF ENTRIES IN MEMORY =  1301" <(e2e_screen)

# Append today's record: no wall, the file grows to 5041 lines.
e2e_keys F1
e2e_wait_for "DATE (MM/DD/YY) :?"
e2e_keys Enter 7 Enter 2 Enter 1 Enter 1.5 Enter .5 Enter Enter
e2e_wait_for "APPEND MORE DATA ? [Y/N]:"
e2e_keys N Enter
e2e_wait_for "│  MAIN MENU  │"
e2e_expect "append: 5041 lines" test "$(lines)" = 5041
e2e_expect "append: the new line last" grep -qE '^[0-9]{2}/[0-9]{2}/[0-9]{2} 7 +2 +1 +1\.5 +\.5$' <<<"$(line 5041)"
e2e_expect "append: the first line kept" test "$(line 1)" = "01/01/10 1"

# Insert after record 2, a line of record 2's date: it becomes line 3 of 5042.
e2e_keys F7
e2e_wait_for "INPUT THE RECORD NUMBER INSERT AFTER"
e2e_keys 2 Enter
e2e_wait_for "DATE (MM/DD/YY) :?"
e2e_keys 01/02/10 Enter 9 Enter Enter Enter Enter Enter Enter  # four values, then the form
e2e_wait_for "│  MAIN MENU  │"
e2e_expect "insert: 5042 lines" test "$(lines)" = 5042
inserted=$(printf '%-9s%-10s%-10s%-10s%-10s%s' 01/02/10 9 ________ ________ ________ ________)
e2e_expect "insert: the new line is line 3" test "$(line 3)" = "$inserted"
e2e_expect "insert: line 4 was line 3" test "$(line 4)" = "01/03/10 3"

# F6: the record browser on the same file.
e2e_keys F6
e2e_wait_for "GO TO RECORD NUMBER OR DATE (MM/DD/YY):"
e2e_expect "browser: the banner names the file" grep -qF "LONG ZORBELIX TREND ANALYSIS" <(e2e_screen)
e2e_expect "browser: the first page" test "$(row 8)" = "       1  01/01/10 1"
e2e_expect "browser: what is in memory" grep -qF \
    "LINES 1 TO 15 OF 5042 - * THE NEWEST 1301 (3742 TO 5042) ARE IN MEMORY" <(e2e_screen)
e2e_keys 2500 Enter
e2e_wait_for "LINES 2500 TO 2514 OF 5042"
e2e_expect "browser: a middle page by number" test "$(row 8)" = "    2500 >06/07/17 2499"
e2e_keys End
e2e_wait_for "LINES 5028 TO 5042 OF 5042"
e2e_expect "browser: the last page, held in memory" grep -qE '^ {4}5042\* [0-9]{2}/[0-9]{2}/[0-9]{2} 7 ' <<<"$(row 22)"
e2e_keys 06/08/17 Enter
e2e_wait_for "LINES 2501 TO 2515 OF 5042"
e2e_expect "browser: a jump by date" test "$(row 8)" = "    2501 >06/08/17 2500"
e2e_keys PageDown
e2e_wait_for "LINES 2516 TO 2530 OF 5042"
e2e_keys Escape
e2e_wait_for "│  MAIN MENU  │"
e2e_expect "back: the same file at the main menu" grep -qF "LONG ZORBELIX TREND ANALYSIS" <(e2e_screen)
e2e_expect "back: the hand-over file keeps the drive" test "$(cat "$E2E_DIR/ZORBELIX.INF")" = $'\r'

# F8: the import screen. BAD.CSV is listed first and refused; GOOD.CSV goes in on Y.
e2e_keys F8
e2e_wait_for "CSV FILES ON THE CURRENT DRIVE"
e2e_expect "import: both files listed" grep -qF "> BAD.CSV" <(e2e_screen)
e2e_keys Enter
e2e_wait_for "THIS FILE CANNOT BE IMPORTED:"
e2e_expect "import: the reason" grep -qF "BAD.CSV:2:" <(e2e_screen)
e2e_expect "import: nothing written" test "$(lines)" = 5042
e2e_keys x
e2e_wait_for "CSV FILES ON THE CURRENT DRIVE"
e2e_keys Down Enter
e2e_wait_for "IMPORT GOOD.CSV INTO LONG.STK ? [Y/N]"
e2e_expect "import: the preview's summary" grep -qF \
    "2 rows read, 2 lines added, 0 lines replaced, 5044 lines in the file" <(e2e_screen)
e2e_expect "import: the preview's last line" grep -qF "12/13/26 7 " <(e2e_screen)
e2e_expect "import: nothing written by the preview" test "$(lines)" = 5042
e2e_keys y
e2e_wait_for "PRESS ANY KEY TO RETURN TO THE MAIN PROGRAM"
e2e_expect "import: the summary" grep -qF \
    "2 rows read, 2 lines added, 0 lines replaced, 5044 lines in the file" <(e2e_screen)
e2e_expect "import: the backup" test -f "$E2E_DIR/LONG.BAK"
e2e_keys Enter
e2e_wait_for "│  MAIN MENU  │"
e2e_expect "import: 5044 lines" test "$(lines)" = 5044
e2e_expect "import: back with the same file" grep -qF "LONG ZORBELIX TREND ANALYSIS" <(e2e_screen)

# F6 while no file is in use (at F5's question): the browser says so, and a key goes back.
e2e_keys F5
e2e_wait_for "INPUT STOCK HISTORY FILE NAME: ?"
e2e_keys F6
e2e_wait_for "NO HISTORY FILE IS IN USE - CHOOSE ONE IN THE MAIN PROGRAM"
e2e_keys x
e2e_wait_for "INPUT STOCK HISTORY FILE NAME: ?"
e2e_keys "LONG" Enter
e2e_wait_for "│  MAIN MENU  │"
e2e_keys F10
status=$(e2e_wait_exit)
e2e_expect "F10 ends with status 0" test "$status" = 0

# The binary alone: no companions, "NOT USED", and F6 starts over at the file question.
mkdir "$E2E_DIR/alone"
cp "$ZORBELIX" "$E2E_DIR/alone/zorbelix"
ZORBELIX="$E2E_DIR/alone/zorbelix"
printf '\r\n' >"$E2E_DIR/ZORBELIX.INF"
e2e_start
e2e_wait_for "INPUT STOCK HISTORY FILE NAME: ?"
e2e_keys "LONG" Enter
e2e_wait_for "│  MAIN MENU  │"
e2e_expect "alone: F6 is not used" grep -qF "│ F6 │ NOT USED             │" <(e2e_screen)
e2e_expect "alone: F8 is not used" grep -qF "│ F8 │ NOT USED             │" <(e2e_screen)
e2e_keys F6
e2e_wait_for "INPUT STOCK HISTORY FILE NAME: ?"
e2e_keys Enter
status=$(e2e_wait_exit)
e2e_expect "alone: an empty name ends with status 0" test "$status" = 0
