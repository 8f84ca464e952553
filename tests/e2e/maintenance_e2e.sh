#!/usr/bin/env bash
# The real binary in tmux: F1 appends a record to a new file, F2 modifies it, F3 prints the
# listing; the history file and the printer file hold exactly the expected bytes.
ZORBELIX=$1
source "$(dirname "$0")/run_in_tmux.sh"

e2e_create DEMO

# F1: the form, typed over the defaults; the date field stays on its line.
e2e_keys F1
e2e_wait_for "DATE (MM/DD/YY) :?"
e2e_keys "03/15/84" Enter
e2e_wait_for "VOLUME IN HUNDREDS :?"
e2e_keys "1250" Enter "012.50" Enter "11.75" Enter "12.25" Enter "+.25" Enter
e2e_wait_for "IS THE DATA CORRECT [Y/N]:"
e2e_keys y Enter
e2e_wait_for "APPEND MORE DATA ? [Y/N]:"
e2e_keys n Enter
e2e_wait_for "MAIN MENU"
e2e_expect "one entry in memory" grep -qF "NUMBER OF ENTRIES IN MEMORY =  1" <(e2e_screen)
line='03/15/84 1250      012.50    11.75     12.25     +.25          '
e2e_expect "the record replaced the placeholder" test "$(cat "$E2E_DIR/DEMO.STK")" = "$line"$'\r'

# F2: record 1, a new volume and change; Enter keeps the other fields.
e2e_keys F2
e2e_wait_for "INPUT THE RECORD NUMBER TO MODIFY"
e2e_keys 1 Enter
e2e_wait_for "DATE (MM/DD/YY) :?"
e2e_keys Enter
e2e_wait_for "VOLUME IN HUNDREDS :?"
e2e_keys "1300" Enter Enter Enter Enter "-3" Enter
e2e_wait_for "IS THE DATA CORRECT [Y/N]:"
e2e_expect_screen "F2: the form with the changed record, whole" <<'EOF'
                   ╔══════════════════════════════════════╗
                         DEMO ZORBELIX TREND ANALYSIS
                                  VERSION 1.2
                      OPEN SOURCE - BY THE ZORBELIX TEAM
                   ╚══════════════════════════════════════╝




                           DATE (MM/DD/YY) :? 03/15/84

                        VOLUME IN HUNDREDS :? 1300

                                      HIGH :? 012.50

                                      LOW  :? 11.75

                                      LAST :? 12.25

                                    CHANGE :? -3


                              IS THE DATA CORRECT [Y/N]:

                MODIFYING DATA-NUMBER OF ENTRIES IN MEMORY =  1
EOF
e2e_keys Enter
e2e_wait_for "MAIN MENU"
line='03/15/84 1300      012.50    11.75     12.25     -3            '
e2e_expect "the record was modified" test "$(cat "$E2E_DIR/DEMO.STK")" = "$line"$'\r'
e2e_expect "no STK.TMP is left" test ! -e "$E2E_DIR/STK.TMP"

# F3: the listing goes to LPT1.TXT.
e2e_keys F3
for ((i = 0; i < 50; i++)); do
    grep -qF "RECORDS ON FILE" "$E2E_DIR/LPT1.TXT" 2>/dev/null && break
    sleep 0.1
done
sleep 0.3
e2e_expect "the page line" grep -qF -- "$(printf -- '-%.0s' {1..55}) PAGE  1 " "$E2E_DIR/LPT1.TXT"
e2e_expect "the title" grep -qF "RECORDS ON FILE FOR DEMO" "$E2E_DIR/LPT1.TXT"
record=$(printf ' 1      03/15/84    1300       12.5       11.75     12.25    -3 \r')
e2e_expect "the record line" grep -qxF -- "$record" "$E2E_DIR/LPT1.TXT"
e2e_keys F10
status=$(e2e_wait_exit)
e2e_expect "F10 ends with status 0" test "$status" = 0
