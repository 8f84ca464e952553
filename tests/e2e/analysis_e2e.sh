#!/usr/bin/env bash
# The real binary in tmux: the analysis menu, 10 periods and a moving average of 3, the
# closing-price chart and the composite chart as the terminal shows them (braille points
# and text), their pictures with --capture, and the way back to the main menu.
ZORBELIX=$1
source "$(dirname "$0")/run_in_tmux.sh"
export LC_ALL=C.UTF-8  # character-wise ${line:i:n} on rows with braille

# Twelve records, 1 to 12 March 84: last 10 + k, high one above, low one below, volume
# 100 k hundreds, change +1. The last ten make the window of 10 periods.
for k in $(seq 1 12); do
    printf '%-9s%-10s%-10s%-10s%-10s%-14s\r\n' "$(printf '03/%02d/84' "$k")" "$((100 * k))" \
        "$((11 + k))" "$((9 + k))" "$((10 + k))" "1"
done >"$E2E_DIR/SAMPLE.STK"
mkdir -p "$E2E_DIR/pictures"

row() { e2e_screen | sed -n "$1p" | sed 's/ *$//'; }
column80() {  # the characters of column 80 on rows $1..$2
    local r text=""
    for ((r = $1; r <= $2; r++)); do
        local line
        line=$(e2e_screen | sed -n "${r}p")
        if ((${#line} >= 80)); then text+="${line:79:1}"; else text+=" "; fi  # blanks trimmed
    done
    printf '%s' "$text"
}

e2e_open SAMPLE --capture pictures
e2e_keys F4
e2e_wait_for "ANALYSIS MENU"
sleep 0.5  # the clock follows the first poll of the key loop
e2e_expect "the analysis menu box" grep -qF "│ F9 │ SET NUM. OF PERIODS  │ F10│ EXIT TO MAIN MENU    │" <(e2e_screen)
e2e_expect "the clock on row 20" grep -qE '^ {35}[0-2][0-9]:[0-5][0-9]:[0-5][0-9]$' <<<"$(row 20)"

e2e_keys F9
e2e_wait_for "INPUT NUMBER OF PERIODS BACK TO PLOT:?"
e2e_keys "13" Enter
e2e_wait_for "MAXIMUN NUMBER OF PERIODS IS  12"
e2e_keys "10" Enter
e2e_wait_for "ANALYSIS MENU"
e2e_keys F8
e2e_wait_for "INPUT NUMBER OF PERIODS FOR MOVING AVERAGE:?"
e2e_keys "3" Enter
e2e_wait_for "ANALYSIS MENU"

e2e_keys F1
e2e_wait_for "TREND OF LAST(CLOSING) PRICE"
e2e_wait_for "12 MAR 84"
e2e_expect_screen "F1: the closing-price chart, whole" <<'EOF'
         SAMPLE TREND OF LAST(CLOSING) PRICE  3 PERIOD MOVING AVERAGE
        ⢠⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⢤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⢤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⢤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⢤   30.00
        ⢸              ⠨              ⠨              ⠨              ⢸
        ⢸⠄⠄⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⢔⠄⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⢔⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⠄⢴⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⠄⠤⢼   27.50
        ⢸              ⠠              ⠠              ⠠              ⢸
        ⢸⠄⠄⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⢌⠄⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⢌⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⠄⢬⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⠄⠤⢼   25.00  C
        ⢸              ⠐              ⠐              ⠐              ⢸          L
        ⢸⠄⠄⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠬⠄⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⠬⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⠄⠬⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⠄⠤⣼   22.50  O
        ⢸              ⢐              ⢐              ⢐     ⢀⣀⣠⠤⠴⠒⠒⢉⣉⣽          S
        ⢸⠄⠄⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠤⠄⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⠤⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⢄⣄⣤⠤⠴⠲⠞⣍⣍⡤⠤⠴⠲⠎⠍⠅⠤⢼   20.00  I
        ⢸              ⢈              ⢈   ⢀⣀⣀⠤⠤⠖⠒⣋⣉⣩⠤⢼⠒⠒⠉⠉⠁         ⢸          N
        ⢸⠄⠄⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠔⠄⠤⠠⠠⠠⠄⠄⠄⠤⠠⢠⣠⣤⠤⠴⠶⠺⢩⣩⣤⠤⠔⠶⠫⠩⠡⠄⠄⠄⠴⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⠄⠤⢼   17.50  G
        ⢸              ⠨  ⣀⣀⡤⠤⠔⠒⢚⣉⣩⠤⠤⠖⠺⠋⠉⠉           ⠨              ⢸
        ⢸⠂⠂⠒⠐⠐⠐⠂⠂⢂⣒⣰⠴⠴⠒⢚⢋⣛⡰⠴⠖⠒⠊⠋⠛⠐⠐⠐⠂⠂⢒⠒⠐⠐⠐⠂⠂⠂⠒⠐⠐⠐⠂⠂⠂⢒⠐⠐⠐⠂⠂⠂⠒⠐⠐⠐⠂⠂⠂⠒⢺   15.00  P
        ⢸⣀⣀⣠⣤⣴⣒⣚⡭⠭⠤⠴⠒⠒⠚⠩⠁             ⠠              ⠠              ⢸          R
        ⢸⠋⠃⠒⠐⠐⠐⠂⠂⠂⠒⠐⠐⠐⠂⢊⠂⠒⠐⠐⠐⠂⠂⠂⠒⠐⠐⠐⠂⠂⢊⠒⠐⠐⠐⠂⠂⠂⠒⠐⠐⠐⠂⠂⠂⢚⠐⠐⠐⠂⠂⠂⠒⠐⠐⠐⠂⠂⠂⠒⢺   12.50  I
        ⢸              ⠐              ⠐              ⠐              ⢸          C
        ⢸⠂⠂⠒⠐⠐⠐⠂⠂⠂⠒⠐⠐⠐⠂⠪⠂⠒⠐⠐⠐⠂⠂⠂⠒⠐⠐⠐⠂⠂⠪⠒⠐⠐⠐⠂⠂⠂⠒⠐⠐⠐⠂⠂⠂⠺⠐⠐⠐⠂⠂⠂⠒⠐⠐⠐⠂⠂⠂⠒⢺   10.00  E
        ⢸              ⢐              ⢐              ⢐              ⢸
        ⢸⠂⠂⠒⠐⠐⠐⠂⠂⠂⠒⠐⠐⠐⠂⠢⠂⠒⠐⠐⠐⠂⠂⠂⠒⠐⠐⠐⠂⠂⠢⠒⠐⠐⠐⠂⠂⠂⠒⠐⠐⠐⠂⠂⠂⠲⠐⠐⠐⠂⠂⠂⠒⠐⠐⠐⠂⠂⠂⠒⢺    7.50
        ⢸              ⢈              ⢈              ⢈              ⢸
        ⠘⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠚⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠚⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠚⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠚    5.00
     3 MAR 84       5 MAR 84       7 MAR 84      10 MAR 84      12 MAR 84

                             3 PERIOD MOVING AVERAGE
EOF
e2e_expect "F1: the title, centred on row 1" \
    test "$(row 1)" = "         SAMPLE TREND OF LAST(CLOSING) PRICE  3 PERIOD MOVING AVERAGE"
e2e_expect "F1: the top value label" grep -qE '^.{69}   30\.00' <<<"$(row 2)"
e2e_expect "F1: the bottom value label" grep -qE '^.{69}    5\.00' <<<"$(row 22)"
e2e_expect "F1: the date labels on row 23" \
    test "$(row 23)" = "     3 MAR 84       5 MAR 84       7 MAR 84      10 MAR 84      12 MAR 84"
e2e_expect "F1: the subtitle on row 25" \
    test "$(row 25)" = "$(printf '%29s' '')3 PERIOD MOVING AVERAGE"
e2e_expect "F1: the caption down column 80" test "$(column80 6 18)" = "CLOSING PRICE"
line=$(e2e_screen | sed -n 12p)
e2e_expect "F1: the frame's left edge in braille" test "${line:8:1}" = "⢸"
e2e_expect "F1: the chart drawn in braille" \
    test "$(e2e_screen | LC_ALL=C grep -o $'\xe2[\xa0-\xa3]' | wc -l)" -gt 500
e2e_expect "F1: its picture" test -s "$E2E_DIR/pictures/chart-0001.png"
e2e_expect "F1: its text layer" grep -qF "SAMPLE TREND OF LAST(CLOSING) PRICE" "$E2E_DIR/pictures/chart-0001.txt"
e2e_keys Space
e2e_wait_for "ANALYSIS MENU"

e2e_keys F7
e2e_wait_for "SAMPLE COMPOSITE ANALYSIS"
e2e_wait_for "12 MAR 84"
e2e_expect_screen "F7: the composite chart, whole" <<'EOF'
                           SAMPLE COMPOSITE ANALYSIS
        ⢠⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⢤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⢤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⢤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⢤  30.00
        ⢸              ⠨              ⠨              ⠨              ⢸
        ⢸⠄⠄⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⢔⠄⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⢔⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⠄⢴⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⠄⠤⢼  27.22
        ⢸              ⠠              ⠠              ⠠              ⢸
        ⢸⠄⠄⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⢌⠄⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⢌⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⠄⢬⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⠄⠤⢼  24.44
        ⢸              ⠐              ⠐              ⠐              ⢸
        ⢸⠄⠄⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠬⠄⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⠬⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⠄⠬⠠⠠⠠⠄⠄⠄⠤⠠⡦⠠⠄⠄⠄⠤⢼  21.67
        ⢸              ⢐              ⢐         ⢀    ⢐ ⣇⣀⣀⣀⣀⣀⣀⣯⠭⠭⠛⠛⠋⢹
        ⢸⠄⠄⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠤⠄⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⠤⠤⠠⠠⡦⠄⠄⠄⠤⠠⢸⠲⢖⣖⣶⠶⠶⠳⠲⠎⠍⠍⠥⠠⠠⠠⠄⠄⠄⠤⢼  18.89   P
        ⢸              ⢈    ⢀      ⣇⣀⣀⣈⣀⣀⣀⣏⣩⠭⠭⠛⠛⠋⠉⠁  ⢈              ⢸          R
        ⢸⠄⠄⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⡄⠔⠄⠤⠠⠠⢸⠤⠤⠤⣤⣤⣤⠧⠤⠖⠖⠯⠩⠩⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⠄⠴⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⠄⠤⢼  16.11   I
        ⢸      ⡆      ⣗⣺⣒⠶⠶⠖⠚⠊⠉⠉⠁     ⠨              ⠨              ⢸          C
        ⢸⣄⣤⣤⣤⣤⣤⡯⠟⠟⠿⠻⠩⠩⠍⢔⠄⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⢔⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⠄⢴⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⠄⠤⢼  13.33   E
        ⢸              ⠠              ⠠              ⠠              ⢸
        ⢸⠄⠄⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⢌⠄⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⢌⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⠄⢬⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⠄⠤⢼  10.56
        ⢸              ⠐              ⠐              ⠐              ⢸
        ⢸⠄⠄⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠬⠄⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⠬⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⠄⠬⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⠄⠤⢼   7.78
        ⢸              ⢐              ⢐              ⢐              ⢸
        ⢸⠄⠄⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⠄⠤⠠⠠⠠⠄⠄⠄⠤⠠⡠⠠⠄⠄⠄⠤⢼   5.00
 1200   ⢸                                 ⡀     ⢰      ⡇      ⡇     ⢸
VOLUME  ⢸             ⡄     ⢰      ⡇      ⡇     ⢸      ⡇      ⡇     ⢸
 225    ⢸      ⡇      ⡇     ⢸      ⡇      ⡇     ⢸      ⡇      ⡇     ⢸
        ⠘⠒⠒⠒⠒⠒⠒⠓⠒⠒⠒⠒⠒⠒⠓⠒⠒⠒⠒⠒⠚⠒⠒⠒⠒⠒⠒⠓⠒⠒⠒⠒⠒⠒⠓⠒⠒⠒⠒⠒⠚⠒⠒⠒⠒⠒⠒⠓⠒⠒⠒⠒⠒⠒⠓⠒⠒⠒⠒⠒⠚
      3 MAR 84       5 MAR 84       7 MAR 84      10 MAR 84      12 MAR 84
EOF
e2e_expect "F7: the title" test "$(row 1)" = "                           SAMPLE COMPOSITE ANALYSIS"
e2e_expect "F7: the price labels" grep -qE '^.{69}  30\.00' <<<"$(row 2)"
e2e_expect "F7: the lowest price label" grep -qE '^.{69}   5\.00' <<<"$(row 20)"
e2e_expect "F7: the volume labels" \
    test "$(row 21 | cut -c1-5)|$(row 22 | cut -c1-6)|$(row 23 | cut -c1-4)" = " 1200|VOLUME| 225"
e2e_expect "F7: the date labels one column further right, on row 25" \
    test "$(row 25)" = "      3 MAR 84       5 MAR 84       7 MAR 84      10 MAR 84      12 MAR 84"
e2e_expect "F7: the caption down column 80" test "$(column80 10 14)" = "PRICE"
e2e_expect "F7: its picture" test -s "$E2E_DIR/pictures/chart-0002.png"
e2e_keys Space
e2e_wait_for "ANALYSIS MENU"
e2e_keys F10
e2e_wait_for "MAIN MENU"
e2e_keys F10
status=$(e2e_wait_exit)
e2e_expect "F10 twice ends with status 0" test "$status" = 0
