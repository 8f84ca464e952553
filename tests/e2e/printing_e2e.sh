#!/usr/bin/env bash
# The real print service: a private cupsd (its own configuration, socket, spool, logs and
# PDF folder under a temporary directory; the system's cupsd, if any, is not touched)
# with a cups-pdf queue. The real binary prints a listing of 60 records with F3 through
# ZORBELIX_PRINTER="lp -d QUEUE -o ..."; the PDF has two pages, each with the header and
# its records, and CUPS got exactly the bytes LPT1.TXT would have. Then the queue refuses
# jobs, then it is gone: each time the screen says why and the listing lands in LPT1.TXT.
#
# Where no private cupsd can be started (not root, packages missing), one line says why
# and the script exits 77, which ctest reports as skipped.
ZORBELIX=$1
source "$(dirname "$0")/run_in_tmux.sh"

skip() {
    echo "SKIPPED: $*"
    exit 77
}

[ "$(id -u)" = 0 ] || skip "the cups-pdf backend runs only as root, so this test needs root"
for tool in cupsd lpadmin lp cupsreject lpstat pdftotext pdfinfo; do
    command -v "$tool" >/dev/null || [ -x "/usr/sbin/$tool" ] ||
        skip "$tool is missing (apt-get install cups printer-driver-cups-pdf poppler-utils)"
done
PATH=$PATH:/usr/sbin
[ -x /usr/lib/cups/backend/cups-pdf ] || skip "the cups-pdf backend is missing (apt-get install printer-driver-cups-pdf)"
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -r "$ppd" ] || skip "$ppd is missing (apt-get install printer-driver-cups-pdf)"

# The filters run as the user lp: the folders they use must be reachable by it.
CUPS_DIR=$(mktemp -d)
chmod 755 "$CUPS_DIR"
mkdir -p "$CUPS_DIR"/{etc/ppd,spool,cache,state,log,pdf,bin/filter}
install -d -m 1777 "$CUPS_DIR/tmp"
QUEUE=ZORBELIX$$
# cups-pdf reads its settings from /etc/cups only: one file of our own names the output
# folder of this queue (its device URI names the file).
PDF_CONF=/etc/cups/cups-pdf-zorbelix-e2e-$$.conf
CUPSD_PID=
cleanup() {
    [ -n "$CUPSD_PID" ] && kill "$CUPSD_PID" 2>/dev/null && wait "$CUPSD_PID" 2>/dev/null
    rm -f "$PDF_CONF"
    rm -rf "$CUPS_DIR"
    e2e_cleanup
}
trap cleanup EXIT

# The text filter draws UTF-8 text (the default) in an embedded font without a Unicode
# map, so pdftotext could not read the PDF back; as us-ascii it uses Courier, the same
# fixed pitch with readable text. The filters themselves are the real ones.
for entry in /usr/lib/cups/*; do
    [ "$(basename "$entry")" = filter ] || ln -s "$entry" "$CUPS_DIR/bin/"
done
ln -s /usr/lib/cups/filter/* "$CUPS_DIR/bin/filter/"
rm "$CUPS_DIR/bin/filter/texttopdf"
printf '#!/bin/sh\nCHARSET=us-ascii exec /usr/lib/cups/filter/texttopdf "$@"\n' >"$CUPS_DIR/bin/filter/texttopdf"
chmod 755 "$CUPS_DIR/bin/filter/texttopdf"

cat >"$CUPS_DIR/etc/cups-files.conf" <<EOF
ServerRoot $CUPS_DIR/etc
ServerBin $CUPS_DIR/bin
RequestRoot $CUPS_DIR/spool
TempDir $CUPS_DIR/tmp
CacheDir $CUPS_DIR/cache
StateDir $CUPS_DIR/state
AccessLog $CUPS_DIR/log/access_log
ErrorLog $CUPS_DIR/log/error_log
PageLog $CUPS_DIR/log/page_log
User lp
Group lp
SystemGroup root
EOF
cat >"$CUPS_DIR/etc/cupsd.conf" <<EOF
Listen $CUPS_DIR/cups.sock
LogLevel info
Browsing No
BrowseLocalProtocols none
DefaultAuthType None
WebInterface No
PreserveJobFiles Yes
<Location />
  Order allow,deny
  Allow all
</Location>
EOF
printf 'Out %s\nAnonDirName %s\n' "$CUPS_DIR/pdf" "$CUPS_DIR/pdf" >"$PDF_CONF"

export CUPS_SERVER=$CUPS_DIR/cups.sock
cupsd -f -c "$CUPS_DIR/etc/cupsd.conf" -s "$CUPS_DIR/etc/cups-files.conf" >"$CUPS_DIR/log/cupsd.out" 2>&1 &
CUPSD_PID=$!
for ((i = 0; i < 100; i++)); do
    lpstat -r 2>/dev/null | grep -q "is running" && break
    kill -0 "$CUPSD_PID" 2>/dev/null || break
    sleep 0.1
done
if ! lpstat -r 2>/dev/null | grep -q "is running"; then
    why=$(cat "$CUPS_DIR/log/cupsd.out" "$CUPS_DIR/log/error_log" 2>/dev/null | grep -v '^[DI] ' | tail -1)
    skip "a private cupsd could not be started: ${why:-no answer on its socket}"
fi
lpadmin -p "$QUEUE" -E -v "cups-pdf:/zorbelix-e2e-$$" -P "$ppd" 2>/dev/null ||
    skip "lpadmin could not add a cups-pdf queue to the private cupsd"

# The line printer on A4: 10 characters and 6 lines an inch, 66 lines on the page.
export ZORBELIX_PRINTER="lp -d $QUEUE -o document-format=text/plain -o media=A4 -o cpi=10 -o lpi=6 -o page-top=25 -o page-bottom=25"

# 60 records: dates 01/01/26 on, 28 days a month; the volume is 1000 + the record number.
date_of() { printf '%02d/%02d/26' $(((${1} - 1) / 28 + 1)) $(((${1} - 1) % 28 + 1)); }
for ((n = 1; n <= 60; n++)); do
    printf '%-8s %-8s  %-8s  %-8s  %-8s  %-8s      \r\n' "$(date_of $n)" $((1000 + n)) 21.5 20.25 21 .5
done >"$E2E_DIR/DEMO.STK"
cp "$E2E_DIR/DEMO.STK" "$CUPS_DIR/DEMO.STK"

e2e_open DEMO
e2e_wait_for "NUMBER OF ENTRIES IN MEMORY =  60"

# F3 through the queue: a PDF of two pages, and nothing in LPT1.TXT.
e2e_keys F3
pdf=
for ((i = 0; i < 300; i++)); do
    pdf=$(find "$CUPS_DIR/pdf" -name '*.pdf' -size +0 2>/dev/null | head -1)
    [ -n "$pdf" ] && sleep 0.5 && break
    sleep 0.1
done
if [ -z "$pdf" ]; then
    echo "FAIL: no PDF came out of the queue" >&2
    grep -E '^E ' "$CUPS_DIR/log/error_log" >&2
    exit 1
fi
e2e_expect "the PDF has two pages" test "$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')" = 2
page() { pdftotext -layout -f "$1" -l "$1" "$pdf" -; }
# A record line as printed: number, date, volume and the four values.
record() { echo "^ *$1 +$(date_of "$1") +$((1000 + $1)) +21.5 +20.25 +21 +.5 *$"; }
for p in 1 2; do
    e2e_expect "page $p: the page line" grep -qE -- "^-{55} PAGE +$p *$" <(page $p)
    e2e_expect "page $p: the title" grep -qE "^ +RECORDS ON FILE FOR DEMO *$" <(page $p)
    e2e_expect "page $p: the column heads" grep -qE "^NUMBER +DATE +HUNDREDS +HIGH +LOW +LAST +CHANGE *$" <(page $p)
done
for n in 1 2 50 51; do e2e_expect "page 1: record $n" grep -qE "$(record $n)" <(page 1); done
for n in 52 53 60; do e2e_expect "page 2: record $n" grep -qE "$(record $n)" <(page 2); done
e2e_expect "page 1 ends with record 51" test "$(page 1 | grep -cE '^ *[0-9]+ +[0-9]{2}/[0-9]{2}/26 ')" = 51
e2e_expect "page 2 holds records 52 to 60" test "$(page 2 | grep -cE '^ *[0-9]+ +[0-9]{2}/[0-9]{2}/26 ')" = 9
e2e_expect "a printed listing leaves LPT1.TXT alone" test ! -e "$E2E_DIR/LPT1.TXT"
e2e_expect "no message" e2e_screen_lacks "PRINTING FAILED"
# The job file CUPS kept (PreserveJobFiles), before removing the queue takes it away.
job=$CUPS_DIR/job
cp "$(find "$CUPS_DIR/spool" -name 'd*-001' | head -1)" "$job"

# The queue refuses jobs: the reason on the screen, the listing in LPT1.TXT.
cupsreject "$QUEUE"
e2e_keys F3
e2e_wait_for 'PRINTING FAILED: lp: Destination "'"$QUEUE"'" is not accepting jobs.' 20
e2e_wait_for "THE LISTING WAS ADDED TO LPT1.TXT - PRESS ANY KEY TO CONTINUE"
e2e_expect "LPT1.TXT holds exactly the job CUPS got before" cmp -s "$job" "$E2E_DIR/LPT1.TXT"
e2e_expect "the job has its form feed" grep -qF $'\x0c' "$E2E_DIR/LPT1.TXT"
e2e_keys x
e2e_wait_gone "PRINTING FAILED"  # the key cleared the message
e2e_wait_for "NUMBER OF ENTRIES IN MEMORY =  60"

# The queue is gone: the same, and the second listing follows the first in LPT1.TXT.
lpadmin -x "$QUEUE"
e2e_keys F3
e2e_wait_for "PRINTING FAILED: lp: " 20
e2e_wait_for "THE LISTING WAS ADDED TO LPT1.TXT"
e2e_expect "LPT1.TXT holds both listings" cmp -s <(cat "$job" "$job") "$E2E_DIR/LPT1.TXT"
e2e_keys x
e2e_wait_for "NUMBER OF ENTRIES IN MEMORY =  60"
e2e_expect "the history file is untouched" cmp -s "$CUPS_DIR/DEMO.STK" "$E2E_DIR/DEMO.STK"
e2e_keys F10
status=$(e2e_wait_exit)
e2e_expect "F10 ends with status 0" test "$status" = 0
