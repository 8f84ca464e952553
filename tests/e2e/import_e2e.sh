#!/usr/bin/env bash
# Import of the files people bring, through the real binary: one table of small CSV fixtures
# (tests/e2e/import/), each read right or refused; then the column report, --dry-run, the
# list of skipped rows, the first bad row of a long file, memory running out, and the round
# trip export -> import of every history made.
ZORBELIX=$1
FIXTURES=$(cd "$(dirname "$0")/import" && pwd)
source "$(dirname "$0")/in_scratch.sh"
# lines "DATE VOLUME HIGH LOW CLOSE CHANGE; ...": history lines (63 characters, CR LF).
lines() {
    local -a each
    IFS=';' read -r -a each <<<"$1"
    for line in "${each[@]}"; do
        # shellcheck disable=SC2086
        printf '%-9s%-10s%-10s%-10s%-10s%-14s\r\n' $line
    done
}

# fixture | options | status | 0: the history's lines; 1: the last line on stderr, and no
# history file made.
case=0
while IFS='|' read -r fixture options status expected; do
    case=$((case + 1))
    name=CASE$case
    cp "$FIXTURES/$fixture" .
    # shellcheck disable=SC2086
    "$ZORBELIX" import "$fixture" "$name" $options >out.txt 2>err.txt
    code=$?
    [ "$code" = "$status" ] || { fail "$fixture $options: status $code: $(cat err.txt)"; continue; }
    if [ "$status" = 0 ]; then
        lines "$expected" | cmp -s - "$name.STK" || fail "$fixture $options: got $(cat -A "$name.STK")"
    else
        [ "$(tail -1 err.txt)" = "zorbelix import: $expected" ] ||
            fail "$fixture $options: said [$(tail -1 err.txt)]"
        [ ! -e "$name.STK" ] || fail "$fixture $options: wrote $name.STK"
    fi
done <<'CASES'
iso-adj-close.csv||0|01/02/24 824887 188.44 183.89 185.64 ________;01/03/24 584145 185.88 183.43 184.25 -1.39
nasdaq-dollars.csv||0|01/12/24 404778 186.74 185.19 185.92 ________;01/16/24 656030 184.26 180.934 183.63 -2.29
investing-de.csv||0|01/08/24 8456 15 14.66 14.98 ________;01/09/24 12300 15.1 14.85 15.02 .04
german-semicolon.csv||0|01/05/24 7657 12.8 12.1 12.5 ________;01/08/24 12346 13 12.4 12.75 .25
uk-day-first.csv||0|01/05/24 1200 101 99.5 100.75 ________;01/13/24 980 102 100 101.5 .75
french.csv||0|01/05/24 9877 41.3 39.95 41.1 ________;01/15/24 12346 41.9 41.05 41.6 .5
spanish.csv||0|01/10/24 125000 3.48 3.39 3.456 ________;01/11/24 98000 3.52 3.44 3.5 .044
api-timestamp.csv||0|01/04/24 719836 183.0872 180.88 181.91 ________;01/05/24 623797 182.76 180.17 181.18 -.73
ambiguous-dates.csv|--dates mdy|0|01/05/24 ________ ________ ________ 10 ________;01/08/24 ________ ________ ________ 11 1
ambiguous-dates.csv|--dates dmy|0|05/01/24 ________ ________ ________ 10 ________;08/01/24 ________ ________ ________ 11 1
ambiguous-dates.csv||1|ambiguous-dates.csv:2: date "01/05/2024" reads as 2024-01-05 (month first) or 2024-05-01 (day first), and no date of the file tells which: say --dates mdy or --dates dmy
ambiguous-dates.csv|--dates ymd|2|--dates: ymd not in {dmy,mdy} (see zorbelix import --help)
mixed-date-order.csv||1|mixed-date-order.csv:3: date "01/14/2024" is month first, but line 2 is day first ("13/01/2024"): say --dates dmy or --dates mdy
mixed-date-order.csv|--dates dmy|1|mixed-date-order.csv:3: date "01/14/2024" is not a calendar date (read day first)
ambiguous-volume.csv||1|ambiguous-volume.csv:2: volume "765.682" reads as 765.682 with a decimal point or 765682 with a decimal comma, and no number of the file tells which
mixed-marks.csv||1|mixed-marks.csv:3: close "12.75" has a decimal point, but line 2 has a decimal comma ("12,5"): one file, one decimal mark
two-volumes.csv||1|two-volumes.csv:1: two volume columns: "Vol." and "Volume"
percent-change.csv||1|percent-change.csv:2: change "1.5%" is not a number
currency-mix.csv||1|currency-mix.csv:3: close "€11" is in € where line 2 is in $
multiplier-on-close.csv||1|multiplier-on-close.csv:2: close "2M" is not a number
unix-time.csv||1|unix-time.csv:2: date "1704412800" is not YYYY-MM-DD, YYYYMMDD, YYYY/MM/DD, MM/DD/YYYY, DD/MM/YYYY, MM/DD/YY, DD/MM/YY or DD.MM.YYYY
all-bad.csv|--skip-bad|1|all-bad.csv: none of the 2 rows could be read; nothing written
header-only.csv||1|header-only.csv: no rows after the header; nothing written
CASES

# --- which column was read as what, on stderr -----------------------------------------
cp "$FIXTURES/investing-de.csv" "$FIXTURES/nasdaq-dollars.csv" .
"$ZORBELIX" import investing-de.csv DE >/dev/null 2>err.txt || fail "investing-de: status $?"
expected_report='column 1 "Datum": the date
column 2 "Zuletzt": the close
column 3 "Eröffn.": left out (the open has no place in a history line)
column 4 "Hoch": the high
column 5 "Tief": the low
column 6 "Vol.": the volume, in shares
column 7 "+/- %": left out (a change in percent is not the change in price)
no change column: each change is the close minus the close before it
numbers: a decimal comma, as line 2 shows ("15,10")'
[ "$(cat err.txt)" = "$expected_report" ] || fail "column report: $(cat err.txt)"

# --- --dry-run: what would be written, and nothing written -----------------------------
cp DE.STK before.saved
"$ZORBELIX" import nasdaq-dollars.csv DE --dry-run >out.txt 2>err.txt || fail "dry run: status $?"
cmp -s DE.STK before.saved || fail "the dry run changed the history"
[ ! -e DE.BAK ] || fail "the dry run made a backup"
expected_preview="dry run: nothing written
2 rows read, 2 lines added, 0 lines replaced, 4 lines in the file
column 1 \"Date\": the date
column 2 \"Close/Last\": the close
column 3 \"Volume\": the volume, in shares
column 4 \"Open\": left out (the open has no place in a history line)
column 5 \"High\": the high
column 6 \"Low\": the low
no change column: each change is the close minus the close before it
numbers: a decimal point, as line 2 shows (\"\$184.26\")
dates: month first, as line 2 shows (\"01/16/2024\")
the history file as it would be written:
$(lines "01/08/24 8456 15 14.66 14.98 ________;01/09/24 12300 15.1 14.85 15.02 .04;01/12/24 404778 186.74 185.19 185.92 170.9;01/16/24 656030 184.26 180.934 183.63 -2.29" | tr -d '\r')"
[ "$(cat out.txt)" = "$expected_preview" ] || fail "dry run printed: $(cat out.txt)"
[ ! -s err.txt ] || fail "dry run stderr: $(cat err.txt)"

# --- --skip-bad lists the first 20 bad rows and counts the rest ------------------------
{
    echo Date,Close
    echo 2024-01-02,1
    for i in $(seq 1 25); do echo "2024-01-03,bad$i"; done
} >many-bad.csv
"$ZORBELIX" import many-bad.csv MANY --skip-bad >/dev/null 2>err.txt || fail "many bad: status $?"
[ "$(grep -c '^skipped many-bad.csv:' err.txt)" = 20 ] || fail "many bad: $(grep -c skipped err.txt) listed"
grep -qx 'skipped many-bad.csv:3: close "bad1" is not a number' err.txt || fail "many bad: first"
[ "$(tail -1 err.txt)" = "skipped 5 more rows" ] || fail "many bad: $(tail -1 err.txt)"

# --- a long file that is bad on line 2 is refused there -------------------------------
{ echo Date,Close; yes 1 | head -c $((8 << 20)); } >long-bad.csv
got=$("$ZORBELIX" import long-bad.csv LONG 2>&1 | tail -1)
[ "$got" = "zorbelix import: long-bad.csv:2: 1 cells where the header has 2" ] || fail "long bad: $got"
[ ! -e LONG.STK ] || fail "long bad: wrote LONG.STK"

# --- memory running out: "Out of memory", status 1, nothing written -------------------
# A limit the program starts under but cannot read the file under (not under ASan, which
# needs far more address space than any such limit).
{ echo Date,Close; for y in $(seq 1970 2060); do printf '%d-01-%02d,1\n' "$y" 1; done; } >small.csv
head -c $((48 << 20)) /dev/zero | tr '\0' ' ' >padding
cat small.csv padding >huge.csv
if (ulimit -v 40000; "$ZORBELIX" import small.csv SMALL >/dev/null 2>&1); then
    got=$(ulimit -v 40000; "$ZORBELIX" import huge.csv HUGE 2>&1)
    code=$?
    [ "$code" = 1 ] && [ "$got" = "zorbelix import: Out of memory" ] ||
        fail "out of memory: status $code, said [$got]"
    [ ! -e HUGE.STK ] || fail "out of memory: wrote HUGE.STK"
fi
rm -f padding huge.csv long-bad.csv

# --- the round trip: the export of each history made imports to the same bytes --------
for history in *.STK; do
    base=${history%.STK}
    "$ZORBELIX" export "$base" -o "$base-back.csv" || fail "export $base: status $?"
    "$ZORBELIX" import "$base-back.csv" "BACK$base" --replace >/dev/null 2>&1 || fail "import back $base"
    cmp -s "$history" "BACK$base.STK" || fail "round trip of $base"
done

finish "import e2e"
