#!/usr/bin/env bash
# The real binary in tmux against what a hostile world does: signals, Ctrl+S, a file-size
# limit and a full disk during an append, planted links, special files, odd names.
ZORBELIX=$1
source "$(dirname "$0")/run_in_tmux.sh"

# A history of 63 records: 4095 bytes, one short of a 4 KiB block.
history_of_63() {
    local i
    for ((i = 1; i <= 63; i++)); do
        printf '%02d/%02d/90 %-54s\r\n' $(((i - 1) / 28 + 1)) $(((i - 1) % 28 + 1)) "$i"
    done
}

# e2e_append_one: F1 and a record answered with its defaults, no more.
e2e_append_one() {
    e2e_keys F1
    e2e_wait_for "DATE (MM/DD/YY) :?"
    e2e_keys Enter Enter Enter Enter Enter Enter
    e2e_wait_for "IS THE DATA CORRECT [Y/N]:"
    e2e_keys y Enter
}

history_of_63 >"$E2E_DIR/XYZ.STK"
old=$(od -c "$E2E_DIR/XYZ.STK")

# ---- Signals: each one restores the terminal and takes STK.TMP with it.
# name, the status the shell sees (128 + N)
for case in "USR1 138" "USR2 140" "ALRM 142" "QUIT 131" "VTALRM 154"; do
    read -r signal expected <<<"$case"
    e2e_open XYZ
    e2e_keys F2
    e2e_wait_for "INPUT THE RECORD NUMBER TO MODIFY"
    e2e_keys 1 Enter
    e2e_wait_for "DATE (MM/DD/YY) :? 01/01/90"
    e2e_expect "SIG$signal: STK.TMP is there while the form waits" test -e "$E2E_DIR/STK.TMP"
    kill -s "$signal" "$(e2e_pid)"
    status=$(e2e_wait_exit)
    e2e_expect "SIG$signal ends with status $expected (got $status)" test "$status" = "$expected"
    e2e_expect "SIG$signal: the terminal is restored" e2e_terminal_restored
    e2e_expect "SIG$signal: no STK.TMP is left" test ! -e "$E2E_DIR/STK.TMP"
    e2e_expect "SIG$signal: the history is unchanged" test "$(od -c "$E2E_DIR/XYZ.STK")" = "$old"
done

# Ctrl+\ from the keyboard is SIGQUIT.
e2e_open XYZ
e2e_keys 'C-\'
status=$(e2e_wait_exit)
e2e_expect "Ctrl+\\ ends with status 131 (got $status)" test "$status" = 131
e2e_expect "Ctrl+\\: the terminal is restored" e2e_terminal_restored

# ---- Ctrl+S does not stop the screen.
e2e_start_at_name_question
e2e_keys C-s
e2e_keys XYZ Enter
e2e_wait_for "MAIN MENU" 5
e2e_keys F10
e2e_wait_exit >/dev/null

# ---- A file-size limit during an append: an error, not a signal, and no torn history.
E2E_BEFORE="ulimit -f 4" e2e_open XYZ
e2e_append_one
status=$(e2e_wait_exit)
e2e_expect "the file-size limit ends the append with status 1 (got $status)" test "$status" = 1
e2e_expect "the file-size limit: Disk full is said" grep -qF "Disk full" <(e2e_screen)
e2e_expect "the file-size limit: the terminal is restored" e2e_terminal_restored
e2e_expect "the file-size limit: the history is unchanged" \
    test "$(od -c "$E2E_DIR/XYZ.STK")" = "$old"

# ---- A small tmpfs that fills up during the append (drive A:).
mkdir "$E2E_DIR/A"
if mount -t tmpfs -o size=64k tmpfs "$E2E_DIR/A" 2>/dev/null; then
    trap 'umount "$E2E_DIR/A" 2>/dev/null || true; e2e_cleanup' EXIT
    history_of_63 >"$E2E_DIR/A/XYZ.STK"
    dd if=/dev/zero of="$E2E_DIR/A/FILLER" bs=4096 2>/dev/null || true
    printf 'A\r\n' >"$E2E_DIR/ZORBELIX.INF"
    e2e_open XYZ
    e2e_append_one
    status=$(e2e_wait_exit)
    e2e_expect "a full tmpfs ends the append with status 1 (got $status)" test "$status" = 1
    e2e_expect "a full tmpfs: the history is unchanged" \
        test "$(od -c "$E2E_DIR/A/XYZ.STK")" = "$old"
    umount "$E2E_DIR/A"
    printf '\r\n' >"$E2E_DIR/ZORBELIX.INF"
else
    echo "skip: a full tmpfs during an append (cannot mount a tmpfs here; needs root)"
fi

# ---- A planted link named ZORBELIX.INF is replaced; what it points to stays untouched.
printf '\r\nnot ours\r\n' >"$E2E_DIR/TARGET"
rm -f "$E2E_DIR/ZORBELIX.INF"
ln -s TARGET "$E2E_DIR/ZORBELIX.INF"
e2e_open XYZ
e2e_expect "the link's target is untouched" test "$(cat "$E2E_DIR/TARGET")" = $'\r\nnot ours\r'
e2e_expect "ZORBELIX.INF is a file of its own" test ! -L "$E2E_DIR/ZORBELIX.INF"
e2e_expect "ZORBELIX.INF names the current drive" test "$(cat "$E2E_DIR/ZORBELIX.INF")" = $'\r'

# ---- Special and huge files as history files: a message and the question again.
mkfifo "$E2E_DIR/FIFO.STK"
mkdir "$E2E_DIR/DIR.STK"
truncate -s 65M "$E2E_DIR/BIG.STK"
ln -s /dev/zero "$E2E_DIR/ZERO.STK"
e2e_keys F5
e2e_wait_for "INPUT STOCK HISTORY FILE NAME: ?"
# name typed, what the screen says
for case in "FIFO|FILE FIFO.STK IS NOT A STOCK HISTORY FILE" \
    "DIR|FILE DIR.STK IS NOT A STOCK HISTORY FILE" \
    "ZERO|FILE ZERO.STK IS NOT A STOCK HISTORY FILE" \
    "BIG|FILE BIG.STK IS TOO LARGE FOR A STOCK HISTORY FILE"; do
    name=${case%%|*} message=${case#*|}
    e2e_keys "$name" Enter
    e2e_wait_for "$message" 5
    e2e_wait_for "INPUT STOCK HISTORY FILE NAME: ?"
done
e2e_expect "the /dev/zero history grew nothing" test ! -s /dev/zero
rm -f "$E2E_DIR/FIFO.STK" "$E2E_DIR/BIG.STK" "$E2E_DIR/ZERO.STK"
rmdir "$E2E_DIR/DIR.STK"

# A name typed with blanks after it is the name without them.
e2e_keys "DEMO  " Enter
e2e_wait_for "DO YOU WISH TO CREATE A NEW STOCK FILE [Y/N] ?"
e2e_keys y
e2e_wait_for "MAIN MENU"
e2e_expect "DEMO.STK was created, not 'DEMO .STK'" test -f "$E2E_DIR/DEMO.STK" -a ! -e "$E2E_DIR/DEMO .STK"

# ---- A directory named STK.TMP or LPT1.TXT, a printer nobody reads: a message, and on.
mkdir "$E2E_DIR/STK.TMP" "$E2E_DIR/LPT1.TXT"
e2e_keys F2
e2e_wait_for "INPUT THE RECORD NUMBER TO MODIFY"
e2e_keys 1 Enter
# (taken as a copy of the program using it: the change is refused with a message)
e2e_wait_for "NOTHING WAS CHANGED" 5
e2e_keys x
e2e_wait_for "MAIN MENU"
e2e_keys F3
e2e_wait_for "LPT1.TXT IS A DIRECTORY - NOTHING WAS PRINTED" 5
e2e_wait_for "MAIN MENU"
rmdir "$E2E_DIR/STK.TMP" "$E2E_DIR/LPT1.TXT"
mkfifo "$E2E_DIR/LPT1.TXT"
e2e_keys F3
e2e_wait_for "THE PRINTER (LPT1.TXT) DOES NOT ANSWER" 5
e2e_wait_for "MAIN MENU"
rm "$E2E_DIR/LPT1.TXT"
e2e_keys F10
status=$(e2e_wait_exit)
e2e_expect "the program went on to F10 (status $status)" test "$status" = 0

# ---- A FIFO as ZORBELIX.INF: no hang; the notice, then the disk question.
rm -f "$E2E_DIR/ZORBELIX.INF"
mkfifo "$E2E_DIR/ZORBELIX.INF"
e2e_start
e2e_wait_for "Press any key to continue" 5
e2e_keys x
e2e_wait_for "INPUT DISK FOR DATA (ABCD): ?"
e2e_keys Enter
e2e_wait_for "INPUT STOCK HISTORY FILE NAME: ?"
e2e_expect "the FIFO was replaced by the hand-over file" test -f "$E2E_DIR/ZORBELIX.INF"

# ---- A history whose next change would drop bytes says so when it loads.
{ history_of_63 | sed -n 1,2p; printf '\032LOST TEXT\r\n'; } >"$E2E_DIR/EOF.STK"
e2e_keys EOF Enter
e2e_wait_for "NOTE: TEXT AFTER AN END-OF-FILE MARK (BYTE 26) IS NOT READ" 5
e2e_wait_for "MAIN MENU"
