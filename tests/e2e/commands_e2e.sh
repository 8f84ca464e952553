#!/usr/bin/env bash
# The commands through the real binary: import of each CSV layout, bad input (one
# table), the round trip import -> export -> import, a write that fails half-way, and
# chart to PNG and to text. No terminal is started: everything runs in a pipe.
ZORBELIX=$1
export LC_ALL=C.UTF-8  # braille in the --text view
source "$(dirname "$0")/in_scratch.sh"
# expect_file NAME: the file's bytes equal stdin.
expect_file() { cmp -s "$1" - || fail "$1 differs: $(cat -A "$1" | head -5)"; }

# --- each layout people download --------------------------------------------------
# Comma, ISO dates, with the open and the adjusted close (not kept); LF.
printf 'Date,Open,High,Low,Close,Adj Close,Volume\n2024-01-02,11,12.5,11.25,12,11.9,123450\n2024-01-03,12,13,12,12.75,12.6,100000\n' >comma.csv
# Semicolon, a decimal comma, DD.MM.YYYY, quoted fields, a byte-order mark, CR LF.
printf '\xef\xbb\xbf"Date";Low;High;"Close";Volume\r\n"02.01.2024";11,25;12,5;"12";123450\r\n03.01.2024;12;13;12,75;100000\r\n' >semicolon.csv
# Tab, YYYYMMDD, lower-case names, Last for the close, a Change column.
printf 'date\tlast\thigh\tlow\tvolume\tchange\n20240102\t12\t12.5\t11.25\t123450\t-0.5\n20240103\t12.75\t13\t12\t100000\t0.75\n' >tab.csv
# MM/DD/YYYY and MM/DD/YY across 2000, Price for the close, unknown values.
printf 'Date,Price,High,Low,Volume\n12/30/1999,7.125,,null,NaN\n01/03/00,7.5,8,7,50\n' >us.csv

both_days() { line 01/02/24 1235 12.5 11.25 12 "$1"; line 01/03/24 1000 13 12 12.75 .75; }
for layout in comma semicolon tab; do
    out=$("$ZORBELIX" import $layout.csv "$layout" 2>/dev/null) || fail "$layout: status $?"
    [ "$out" = "2 rows read, 2 lines added, 0 lines replaced, 2 lines in the file" ] ||
        fail "$layout summary: $out"
done
both_days ________ | expect_file COMMA.STK
both_days ________ | expect_file SEMICOLON.STK
both_days -.5 | expect_file TAB.STK
"$ZORBELIX" import us.csv US >/dev/null || fail "us: status $?"
{ line 12/30/99 ________ ________ ________ 7.125 ________
  line 01/03/00 1 8 7 7.5 .375; } | expect_file US.STK

# Merging: a date already there is replaced, the rest kept, the result in date order,
# the change from the previous line of the merged history; on drive B.
mkdir B
cp COMMA.STK B/XYZ.STK
printf 'Date,Close\n2024-01-03,13\n2023-12-29,11\n' >more.csv
out=$("$ZORBELIX" import more.csv xyz.stk --drive b) || fail "merge: status $?"
[ "$out" = "2 rows read, 1 lines added, 1 lines replaced, 3 lines in the file" ] ||
    fail "merge summary: $out"
{ line 12/29/23 ________ ________ ________ 11 ________
  line 01/02/24 1235 12.5 11.25 12 ________
  line 01/03/24 ________ ________ ________ 13 1; } | expect_file B/XYZ.STK

# --- bad input: the message, the status, and the history as it was ---------------
cp COMMA.STK OLD.STK
while IFS='|' read -r content args status message; do
    printf "$content" >bad.csv
    # shellcheck disable=SC2086
    "$ZORBELIX" import bad.csv OLD $args 2>err.txt >/dev/null
    code=$?
    got=$(tail -1 err.txt)  # after the columns read
    [ "$code" = "$status" ] || fail "[$message] status $code"
    [ "$got" = "$message" ] || fail "expected [$message], got [$got]"
    cmp -s OLD.STK COMMA.STK || fail "[$message] changed the history"
done <<'CASES'
Date,Close\n2024-02-30,12\n||1|zorbelix import: bad.csv:2: date "2024-02-30" is not a calendar date
Date,Close\n2024-01-05,1x\n||1|zorbelix import: bad.csv:2: close "1x" is not a number
Date,Close\n2024-01-05,123456789\n||1|zorbelix import: bad.csv:2: close 123456789 does not fit 8 characters
||1|zorbelix import: bad.csv:1: the file is empty
\x00\x01\x02PNG\n||1|zorbelix import: bad.csv:1: not a text file (byte 0x00)
Name,Value\nA,1\n||1|zorbelix import: bad.csv:1: no date column in the header (Date, Timestamp, Datum, Fecha...)
Date,Close\n2024-01-05,12\n|--drive Q|2|zorbelix import: --drive Q: the drive is A, B, C or D
Date,Close\n2024-01-05,12\n|--bogus|2|zorbelix import: The following argument was not expected: --bogus (see zorbelix import --help)
Date,Close\n2024-01-05,12\n|--drive c|1|zorbelix import: Disk not Ready (c:OLD.STK)
CASES
# Names the file-name question refuses are refused here too: one line, status 2, nothing made.
before=$(find . | sort)
while IFS='|' read -r name message; do
    got=$("$ZORBELIX" import comma.csv "$(printf "$name")" 2>&1 >/dev/null)
    code=$?
    [ "$code" = 2 ] && [ "$got" = "$message" ] || fail "import [$name]: $code [$got]"
done <<'CASES'
new\nline|zorbelix import: a name cannot hold control characters
.|zorbelix import: .: a name cannot start with a point
.hidden|zorbelix import: .hidden: a name cannot start with a point
../up|zorbelix import: ../up: a name cannot start with a point
B/XYZ|zorbelix import: B/XYZ: a name cannot hold / or \
CASES
[ "$(find . | sort)" = "$before" ] || fail "a refused name made a file"
got=$("$ZORBELIX" import none.csv OLD 2>&1)
[ "$got" = "zorbelix import: none.csv: no such file" ] || fail "missing CSV: $got"

# With --skip-bad the good rows go in and the bad one is listed.
printf 'Date,Close\n2024-01-05,12\n2024-01-06,abc\n2024-01-07,13\n' >skip.csv
err=$("$ZORBELIX" import skip.csv OLD --skip-bad 2>&1 >/dev/null | grep '^skipped') ||
    fail "skip-bad: status $?"
[ "$err" = "skipped skip.csv:3: close \"abc\" is not a number" ] || fail "skip-bad: $err"
{ both_days ________
  line 01/05/24 ________ ________ ________ 12 -.75
  line 01/07/24 ________ ________ ________ 13 1; } | expect_file OLD.STK

# --- the round trip: import of an export gives back the same lines ---------------
"$ZORBELIX" export US >us-export.csv || fail "export: status $?"
printf 'Date,High,Low,Close,Volume,Change\n1999-12-30,,,7.125,,\n2000-01-03,8,7,7.5,100,0.375\n' |
    expect_file us-export.csv
for name in COMMA TAB US OLD B/XYZ; do
    drive=""; base=$name
    [ "${name%%/*}" = B ] && drive="--drive B" && base=${name#B/}
    # shellcheck disable=SC2086
    "$ZORBELIX" export "$base" $drive -o "$base-back.csv" || fail "export $name: status $?"
    "$ZORBELIX" import "$base-back.csv" "BACK$base" --replace >/dev/null || fail "import back $name"
    cmp -s "$name.STK" "BACK$base.STK" || fail "round trip of $name"
done

# --- a write that fails half-way leaves the old history byte for byte -------------
for k in $(seq 1 400); do printf '2001-%02d-%02d,%d.25\n' $((k % 12 + 1)) $((k % 28 + 1)) "$k"; done |
    sort -u -t, -k1,1 | { echo Date,Close; cat; } >big.csv
cp OLD.STK before.STK
# Killed by the file-size limit (SIGXFSZ) while it writes, and told EFBIG (signal ignored).
{ (ulimit -f 2; "$ZORBELIX" import big.csv OLD >/dev/null 2>&1); } 2>/dev/null
[ $? -ne 0 ] || fail "a killed import reported success"
cmp -s OLD.STK before.STK || fail "a killed import changed the history"
got=$(ulimit -f 2; trap '' XFSZ; "$ZORBELIX" import big.csv OLD 2>&1)
code=$?
[ "$code" = 1 ] || fail "a failed write: status $code"
case $got in "zorbelix import: "*"OLD.STK)") ;; *) fail "a failed write said: $got" ;; esac
cmp -s OLD.STK before.STK || fail "a failed write changed the history"

# --- chart ------------------------------------------------------------------------
"$ZORBELIX" import big.csv BIG >/dev/null || fail "big import"
"$ZORBELIX" chart BIG --kind close --ma 5 -o close.png || fail "chart: status $?"
file close.png | grep -q 'PNG image data, 640 x 200, 1-bit grayscale' || fail "close.png: $(file close.png)"
"$ZORBELIX" chart BIG --kind composite --square-pixels -o - >square.png || fail "chart to stdout"
file square.png | grep -q 'PNG image data, 640 x 480, 1-bit grayscale' || fail "square.png: $(file square.png)"
"$ZORBELIX" chart BIG --kind obv --periods 40 --text >view.txt || fail "chart --text: status $?"
[ "$(wc -l <view.txt)" = 25 ] || fail "--text: $(wc -l <view.txt) lines"
head -1 view.txt | grep -q 'BIG TREND OF ON BALANCE VOLUME' || fail "--text title: $(head -1 view.txt)"
grep -q $'\xe2\xa0\|\xe2\xa1\|\xe2\xa2\|\xe2\xa3' view.txt || fail "--text has no braille"
while IFS='|' read -r args status message; do
    # shellcheck disable=SC2086
    got=$("$ZORBELIX" chart $args 2>&1 >/dev/null)
    code=$?
    [ "$code" = "$status" ] && [ "$got" = "$message" ] || fail "chart $args: $code [$got]"
done <<'CASES'
BIG --kind close --ma 651 -o x.png|2|zorbelix chart: --ma 651: MAXIMUN NUMBER OF PERIODS IS 650
BIG --kind close --periods 1 -o x.png|2|zorbelix chart: --periods 1: MINIMUM NUMBER OF PERIODS IS 2
COMMA --kind high --periods 3 -o x.png|1|zorbelix chart: --periods 3: MAXIMUN NUMBER OF PERIODS IS 2
BIG --kind pie -o x.png|2|zorbelix chart: --kind pie: the kind is one of close, obv, high, midpoint, volume, change, composite
NONE --kind close -o x.png|1|zorbelix chart: NONE.STK: no such history file
BIG --kind close|2|zorbelix chart: -o FILE.png is needed (or --text)
CASES
[ ! -e x.png ] || fail "a refused chart wrote x.png"

# --- help ---------------------------------------------------------------------------
"$ZORBELIX" import --help | grep -q 'The open and the adjusted close have no place in a history line' ||
    fail "import --help"
"$ZORBELIX" chart --help | grep -q '^  composite' || fail "chart --help lists the kinds"
"$ZORBELIX" export --help >/dev/null || fail "export --help"

finish "commands e2e"
