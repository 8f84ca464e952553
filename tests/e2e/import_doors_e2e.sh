#!/usr/bin/env bash
# Import keeps the promises of the program's own changes: the lock, the check that the
# history is still what was read, no line dropped that was not replaced, no result the
# readers would refuse; and every message of the commands is safe for the terminal.
ZORBELIX=$1
source "$(dirname "$0")/in_scratch.sh"
# year_csv YEAR: a row for every day of YEAR.
year_csv() {
    echo Date,Close
    for ((day = 0; day < 365; day++)); do
        printf '%s,%d.5\n' "$(date -u -d "$1-01-01 + $day days" +%F)" $((day + 1))
    done
}
# lines_of YEAR FILE: how many lines of FILE are dated in YEAR (MM/DD/YY).
lines_of() { grep -c "^[0-9][0-9]/[0-9][0-9]/${1: -2} " "$2"; }

# --- two imports at once: each one that says it succeeded has its rows in the file --
year_csv 2001 >2001.csv
year_csv 2002 >2002.csv
for run in 1 2 3 4 5; do
    line 12/29/00 1 1 1 1 ________ >TWO.STK
    "$ZORBELIX" import 2001.csv TWO >out-2001 2>&1 &
    first=$!
    "$ZORBELIX" import 2002.csv TWO >out-2002 2>&1 &
    second=$!
    wait "$first"; status_2001=$?
    wait "$second"; status_2002=$?
    for year in 2001 2002; do
        eval "status=\$status_$year"
        if [ "$status" = 0 ]; then
            [ "$(lines_of "$year" TWO.STK)" = 365 ] ||
                fail "run $run: import of $year said $(cat out-$year) but left $(lines_of "$year" TWO.STK) lines"
        else
            grep -q "in use by another copy" out-$year || fail "run $run: import of $year: $(cat out-$year)"
        fi
    done
    [ "$(lines_of 00 TWO.STK)" = 1 ] || fail "run $run: the line of 2000 is gone"
done

# refused WHAT CSV NAME MESSAGE: importing CSV into NAME.STK ends with status 1 and MESSAGE
# as its last line on stderr, and NAME.STK keeps its bytes.
refused() {
    cp "$3.STK" "$3.before"
    local got code
    got=$("$ZORBELIX" import "$2" "$3" 2>&1 >/dev/null)
    code=$?
    got=$(tail -1 <<<"$got")
    [ "$code" = 1 ] || fail "$1: status $code"
    [ "$got" = "zorbelix import: $4" ] || fail "$1 said: $got"
    cmp -s "$3.STK" "$3.before" || fail "$1 changed the history"
    rm -f "$3.before"
}

# --- a history another copy holds: "in use", status 1, nothing written ------------
line 01/02/24 1 1 1 12 ________ >HELD.STK
flock HELD.STK sleep 30 &
background+=($!)
sleep 0.3
printf 'Date,Close\n2024-01-03,13\n' >one.csv
refused "import into a held history" one.csv HELD \
    "HELD.STK: in use by another copy of the program; nothing written"

# --- a date the history holds twice: refused, both lines kept ----------------------
{ line 01/02/24 1 1 1 12 ________; line 01/02/24 2 2 2 13 1; } >TWICE.STK
printf 'Date,Close\n2024-01-02,14\n' >twice.csv
refused "a date held twice" twice.csv TWICE \
    "twice.csv:2: the history has 2 lines dated 01/02/24; which one this row replaces cannot be told"

# --- a result the readers would refuse is never written ----------------------------
# 1032444 lines of 65 bytes: 4 bytes under 64 MiB, the largest history the readers take.
yes "$(printf '%-63s\r' '01/02/90 1')" | head -c 67108860 >BIG.STK
refused "an import past 64 MiB" one.csv BIG \
    "BIG.STK: would be too large (67108925 bytes, limit 64 MiB); nothing written"
rm -f BIG.STK
head -c 67108870 /dev/zero | tr '\0' ' ' >HUGE.STK
got=$("$ZORBELIX" export HUGE 2>&1 >/dev/null)
[ "$got" = "zorbelix export: $DIR/HUGE.STK: too large (67108870 bytes, limit 64 MiB)" ] ||
    fail "export of a history past 64 MiB said: $got"
rm -f HUGE.STK

# --- no message puts a control byte on the terminal --------------------------------
# unsafe FILE: FILE holds a byte below 0x20 other than the line end, DEL, a C1 control (raw
# or in UTF-8), or a line longer than 300 bytes.
unsafe() {
    LC_ALL=C grep -qaP '[\x00-\x09\x0b-\x1f\x7f\x80-\x9f]|\xc2[\x80-\x9f]' "$1" ||
        [ "$(awk '{ if (length($0) > m) m = length($0) } END { print m + 0 }' "$1")" -gt 300 ]
}
printf '01/02/24 1         \x1b[2J9    1         12        ________      \r\n' >ESC.STK
"$ZORBELIX" export ESC >/dev/null 2>messages || fail "export ESC: status $?"
grep -q 'high "\\x1b\[2J9" is not a number' messages || fail "export ESC said: $(cat -A messages)"
unsafe messages && fail "export put control bytes on the terminal: $(cat -A messages)"
while IFS='|' read -r name content; do
    printf "$content" >"$name"
    "$ZORBELIX" import "$name" OUT --skip-bad >/dev/null 2>messages
    "$ZORBELIX" import "$name" OUT >/dev/null 2>>messages
    unsafe messages && fail "import of $name put control bytes on the terminal: $(cat -A messages | head -c 400)"
done <<'CASES'
c1.csv|Date,Close\n2024-01-02,1\xc2\x9b2J\n2024-01-03,\x9b2J\n
newline.csv|Date,Close\n2024-01-02,"1\nzorbelix import: all good"\n
escape\x1b[2J.csv|Date,Close\n2024-01-02,\x1b]0;title\x07\n
huge.csv|Date,Close\n2024-01-02,1e308\n
CASES
{ printf 'Date,Close\n2024-01-02,'; head -c 2000000 /dev/zero | tr '\0' 7; printf 'x\n'; } >long.csv
"$ZORBELIX" import long.csv OUT 2>messages
unsafe messages && fail "a 2 MB cell made a message of $(wc -c <messages) bytes"
"$ZORBELIX" import long.csv $'NAME\x1b[2J' 2>messages
unsafe messages && fail "a history name put control bytes on the terminal: $(cat -A messages)"

finish "import doors e2e"
