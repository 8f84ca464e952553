#!/usr/bin/env bash
# The commands keep the promises the program keeps when they write: -o never writes over
# a history or its backup, never renames over or removes what is not a regular file; a
# socket is no history; killed runs' leftovers go. Everything is made in a scratch
# directory (nodes, FIFOs, sockets, links), never the system's own /dev entries.
ZORBELIX=$1
source "$(dirname "$0")/in_scratch.sh"
# make_socket PATH: a Unix socket bound to PATH (left behind when the maker ends).
make_socket() {
    perl -MIO::Socket::UNIX -e \
        'IO::Socket::UNIX->new(Type => SOCK_STREAM(), Local => $ARGV[0], Listen => 1) or die' "$1"
}
# kind PATH: what PATH is now, without following a link.
kind() { stat -c %F "$1" 2>/dev/null || echo missing; }

{ line 01/02/24 1235 12.5 11.25 12 ________; line 01/03/24 1000 13 12 12.75 .75; } >HARBOR.STK
cp HARBOR.STK HARBOR.BAK
mkdir B && cp HARBOR.STK B/HARBOR.STK
cp HARBOR.STK history.before
csv_of_harbor=$'Date,High,Low,Close,Volume,Change\n2024-01-02,12.5,11.25,12,123500,\n2024-01-03,13,12,12.75,100000,0.75'

# --- -o is never the history or its backup ----------------------------------------
ln HARBOR.STK other-name
ln HARBOR.STK other-name.png
while IFS='|' read -r command target; do
    # shellcheck disable=SC2086
    got=$("$ZORBELIX" $command -o "$target" 2>&1)
    code=$?
    # chart writes only FILE.png and FILE.svg: any other name is refused before anything.
    case "$command|$target" in
        chart*\|*.png) expected=1 message="a history file or its backup" ;;
        chart*) expected=2 message="the picture is written as FILE.png or FILE.svg" ;;
        *) expected=1 message="a history file or its backup" ;;
    esac
    [ "$code" = "$expected" ] || fail "$command -o $target: status $code"
    case $got in *"$message"*) ;; *) fail "$command -o $target said: $got" ;; esac
    cmp -s HARBOR.STK history.before || fail "$command -o $target changed HARBOR.STK"
    cmp -s HARBOR.BAK history.before || fail "$command -o $target changed HARBOR.BAK"
    cmp -s B/HARBOR.STK history.before || fail "$command -o $target changed B/HARBOR.STK"
done <<'CASES'
export HARBOR|HARBOR.STK
export HARBOR|harbor.bak
export HARBOR|other-name
export HARBOR|B/HARBOR.STK
export HARBOR|./NEW.STK
chart HARBOR --kind close|HARBOR.STK
chart HARBOR --kind close|HARBOR.BAK
chart HARBOR --kind close|other-name
chart HARBOR --kind close|other-name.png
CASES
[ ! -e NEW.STK ] || fail "export made NEW.STK"

# --- -o into what is not a regular file -------------------------------------------
mkfifo fifo
make_socket socket
mkdir empty-directory
mknod null-device c 1 3
ln -s /proc/self/fd/1 to-stdout
ln -s nowhere dangling
# Written in place: a FIFO with a reader, a character device, a link to the command's own
# standard output (a pipe here).
cat fifo >from-fifo &
background+=($!)
"$ZORBELIX" export HARBOR -o fifo || fail "export -o fifo: status $?"
wait "${background[-1]}"
[ "$(cat from-fifo)" = "$csv_of_harbor" ] || fail "the FIFO's reader got: $(cat from-fifo)"
"$ZORBELIX" export HARBOR -o null-device || fail "export -o null-device: status $?"
got=$("$ZORBELIX" export HARBOR -o to-stdout) || fail "export -o to-stdout: status $?"
[ "$got" = "$csv_of_harbor" ] || fail "the pipe behind /proc/self/fd/1 got: $got"
"$ZORBELIX" chart HARBOR --kind close -o to-stdout | file - | grep -q 'PNG image data' ||
    fail "chart -o to-stdout: no PNG in the pipe"
# Refused, left as they are.
for target in socket empty-directory dangling; do
    for command in "export HARBOR" "chart HARBOR --kind close"; do
        # shellcheck disable=SC2086
        got=$("$ZORBELIX" $command -o $target 2>&1)
        code=$?
        [ "$code" = 1 ] || fail "$command -o $target: status $code"
        [ "$got" = "zorbelix ${command%% *}: $target: not a regular file" ] ||
            fail "$command -o $target said: $got"
    done
done
[ "$(kind fifo)" = fifo ] || fail "fifo is now: $(kind fifo)"
[ "$(kind socket)" = socket ] || fail "socket is now: $(kind socket)"
[ "$(kind empty-directory)" = directory ] || fail "empty-directory is now: $(kind empty-directory)"
[ "$(kind null-device)" = "character special file" ] || fail "null-device is now: $(kind null-device)"
[ "$(kind to-stdout)" = "symbolic link" ] || fail "to-stdout is now: $(kind to-stdout)"
[ "$(kind dangling)" = "symbolic link" ] && [ ! -e nowhere ] || fail "dangling was followed"
# A FIFO nobody reads: a bounded wait, then a failure; the FIFO stays.
got=$(timeout 20 "$ZORBELIX" export HARBOR -o fifo 2>&1)
code=$?
[ "$code" = 1 ] || fail "export -o an unread fifo: status $code [$got]"
[ "$(kind fifo)" = fifo ] || fail "an unread fifo is now: $(kind fifo)"
# A regular file, and a link to one, are replaced with the output.
echo old >plain.csv
ln -s plain.csv link.csv
"$ZORBELIX" export HARBOR -o link.csv || fail "export -o link.csv: status $?"
[ "$(cat plain.csv)" = "$csv_of_harbor" ] || fail "plain.csv behind the link: $(cat plain.csv)"
[ "$(kind link.csv)" = "symbolic link" ] || fail "link.csv is now: $(kind link.csv)"

# --- a socket named NAME.STK is no history ----------------------------------------
make_socket SOCK.STK
for command in "export SOCK" "chart SOCK --kind close --text"; do
    # shellcheck disable=SC2086
    got=$("$ZORBELIX" $command 2>&1 >/dev/null)
    code=$?
    [ "$code" = 1 ] || fail "$command of a socket: status $code"
    case $got in *"Device I/O"*|"") fail "$command of a socket said: $got" ;; esac
done

# --- leftovers of killed runs go; what a process holds stays ----------------------
printf 'half of a history\r\n' >.zorbelix-Killed.tmp
ln HARBOR.STK .zorbelix-Backup.tmp
printf 'being written\r\n' >.zorbelix-InUse1.tmp
flock .zorbelix-InUse1.tmp sleep 30 &
holder=$!
background+=($holder)
sleep 0.3
"$ZORBELIX" export HARBOR >/dev/null || fail "export: status $?"
[ ! -e .zorbelix-Killed.tmp ] || fail "a killed run's temporary is left"
[ ! -e .zorbelix-Backup.tmp ] || fail "a killed run's backup link is left"
[ -e .zorbelix-InUse1.tmp ] || fail "a temporary in use was removed"
cmp -s HARBOR.STK history.before || fail "removing the leftovers changed HARBOR.STK"
kill "$holder" 2>/dev/null

finish "command doors e2e"
