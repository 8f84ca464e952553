#!/usr/bin/env bash
# Sixel in a real terminal: the program in xterm started as a VT340 (sixel graphics, 256
# colour registers) under Xvfb, with the default way (auto: the terminal is asked and
# answers sixel). The closing-price chart, then the composite chart (its function key
# ends the first one), each as a screenshot of the window compared with the --capture
# picture of the same chart, scaled as for the terminal's cells (picture_compare). When
# the chart ends, the analysis menu must look exactly as before it: no stray pixel. Then
# the same in a window of 120 x 40: the chart fills it (as far as xterm's largest sixel
# picture, 1000 x 1000 pixels, allows: 100 x 39 cells), compared with the capture scaled
# the same way.
# Usage: sixel_xterm.sh ZORBELIX PICTURE_COMPARE   (SHOTS=DIR keeps the screenshots)
set -euo pipefail
ZORBELIX=$(realpath "$1")
COMPARE=$(realpath "$2")
WORK=$(mktemp -d)
SHOTS=${SHOTS:-$WORK/shots}
mkdir -p "$SHOTS" "$WORK/run/pictures"
XVFB_PID=""
XTERM_PID=""
# Each step on its own: under set -e a kill of a process already gone would end the
# cleanup there and leave the X server running.
cleanup() {
    if [ -n "$XTERM_PID" ]; then kill "$XTERM_PID" 2>/dev/null || true; fi
    if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

for tool in Xvfb xdpyinfo xterm xdotool xwd xwininfo convert compare; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (make test installs it)" >&2; exit 1; }
done

# A free display: Xvfb picks it and writes its number to fd 3. The server is used once a
# client can talk to it (xdpyinfo); on a busy machine a first start may not get there, so
# up to three starts are tried.
start_xvfb() {
    rm -f "$WORK/display"
    exec 3>"$WORK/display"
    Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    exec 3>&-
    for ((i = 0; i < 100; i++)); do
        if [ -s "$WORK/display" ] && xdpyinfo -display ":$(cat "$WORK/display")" >/dev/null 2>&1; then
            return 0
        fi
        kill -0 "$XVFB_PID" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
for ((attempt = 0; attempt < 3; attempt++)); do
    start_xvfb && break
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
done
if [ -z "$XVFB_PID" ]; then
    echo "SKIP: Xvfb cannot start here ($(head -c 200 "$WORK/xvfb.log" | tr '\n' ' '))"
    exit 77
fi
export DISPLAY=":$(cat "$WORK/display")"

# Twelve records, 1 to 12 March 84 (as in analysis_e2e.sh).
for k in $(seq 1 12); do
    printf '%-9s%-10s%-10s%-10s%-10s%-14s\r\n' "$(printf '03/%02d/84' "$k")" "$((100 * k))" \
        "$((11 + k))" "$((9 + k))" "$((10 + k))" "1"
done >"$WORK/run/SAMPLE.STK"
printf '\r\n' >"$WORK/run/ZORBELIX.INF"

# Cells of the 10 x 20 font; xterm's text area starts 2 pixels inside its window (the
# internal border).
CELL_W=10 CELL_H=20 INTERNAL_BORDER=2
# run_window COLUMNS ROWS PICTURE_COLUMNS PICTURE_ROWS: the program in an xterm of that
# size; a sixel picture covers all rows but the last, as far as xterm's largest picture.
run_window() {
COLUMNS_=$1 ROWS_=$2 PICTURE_COLUMNS=$3 PICTURE_ROWS=$4
NAME="${COLUMNS_}x${ROWS_}"
rm -rf "$WORK/run/pictures" "$WORK/status"
mkdir -p "$WORK/run/pictures"
printf '\r\n' >"$WORK/run/ZORBELIX.INF"  # F10 removes it
# On a busy machine an xterm may fail to reach the server it was just shown: started
# again, up to three times, when it ends before its window is there.
WINDOW=""
for ((start = 0; start < 3; start++)); do
    xterm -ti vt340 -xrm 'XTerm*decTerminalID: vt340' -xrm 'XTerm*numColorRegisters: 256' \
        -fn 10x20 -geometry "${COLUMNS_}x${ROWS_}+0+0" \
        -e bash -c "cd '$WORK/run' && LANG=C.UTF-8 LC_ALL=C.UTF-8 '$ZORBELIX' --capture pictures; echo \$? >'$WORK/status'; sleep 60" \
        >"$WORK/xterm.log" 2>&1 &
    XTERM_PID=$!
    for ((i = 0; i < 50; i++)); do
        WINDOW=$(xdotool search --class xterm 2>/dev/null | head -n 1 || true)
        [ -n "$WINDOW" ] && break
        kill -0 "$XTERM_PID" 2>/dev/null || break
        sleep 0.1
    done
    if [ -n "$WINDOW" ]; then break; fi
done
[ -n "$WINDOW" ] || { echo "FAIL: no xterm window" >&2; cat "$WORK/xterm.log" "$WORK/xvfb.log" >&2; exit 1; }
# No window manager: the keyboard goes where the pointer is.
xdotool mousemove 300 200
# The text area's top-left corner on the screen: in the terminal's own window (the child
# of xterm's window), past the internal border.
TEXT_WINDOW=""
for ((i = 0; i < 50; i++)); do
    TEXT_WINDOW=$(xwininfo -children -id "$WINDOW" | awk '$1 ~ /^0x/ {print $1; exit}')
    [ -n "$TEXT_WINDOW" ] && break
    sleep 0.1
done
[ -n "$TEXT_WINDOW" ] || { echo "FAIL: xterm shows no text window" >&2; exit 1; }
geometry=$(xwininfo -id "$TEXT_WINDOW")
LEFT=$(($(sed -n 's/.*Absolute upper-left X: *//p' <<<"$geometry") + INTERNAL_BORDER))
TOP=$(($(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$geometry") + INTERNAL_BORDER))

shot() { xwd -root -silent | convert xwd:- -crop "$((LEFT + COLUMNS_ * CELL_W + 2))x$((TOP + ROWS_ * CELL_H + 2))+0+0" +repage "$SHOTS/$1.png"; }
# The menu's screenshot without its running clock (row 20).
without_clock() {
    convert "$SHOTS/$1.png" -fill black \
        -draw "rectangle 0,$((TOP + 19 * CELL_H)) 1000,$((TOP + 20 * CELL_H - 1))" "$SHOTS/$1-noclock.png"
}
wait_for_file() {
    for ((i = 0; i < 100; i++)); do [ -s "$1" ] && return 0; sleep 0.1; done
    echo "FAIL: $1 never came" >&2
    exit 1
}
expect_chart() {  # expect_chart NAME CAPTURE
    shot "$1"
    if "$COMPARE" "$SHOTS/$1.png" "$2" "$PICTURE_COLUMNS" "$PICTURE_ROWS" "$CELL_W" "$CELL_H" "$LEFT" "$TOP" "$SHOTS" >"$WORK/compare.log"; then
        echo "ok: $1 looks like its --capture picture ($(cat "$WORK/compare.log"))"
    else
        echo "FAIL: $1 does not look like its --capture picture: $(cat "$WORK/compare.log")" >&2
        exit 1
    fi
    cp "$SHOTS/difference.png" "$SHOTS/$1-difference.png"
}
expect_menu_as_before() {  # expect_menu_as_before NAME
    shot "$1"
    without_clock "$1"
    local differing
    differing=$(compare -metric AE "$SHOTS/menu-noclock.png" "$SHOTS/$1-noclock.png" null: 2>&1 || true)
    if [ "$differing" = 0 ]; then
        echo "ok: $1: the analysis menu exactly as before the chart"
    else
        echo "FAIL: $1: $differing pixels differ from the analysis menu before the chart" >&2
        exit 1
    fi
}

sleep 1
xdotool type --delay 40 SAMPLE
xdotool key Return
sleep 1
xdotool key F4
sleep 1.5
shot menu
without_clock menu

xdotool key F1
wait_for_file "$WORK/run/pictures/chart-0001.png"
sleep 1
expect_chart "closing-price-$NAME" "$WORK/run/pictures/chart-0001.png"

xdotool key F7  # ends the chart and draws the composite chart
wait_for_file "$WORK/run/pictures/chart-0002.png"
sleep 1
expect_chart "composite-$NAME" "$WORK/run/pictures/chart-0002.png"

xdotool key space
sleep 1
expect_menu_as_before "after-chart-$NAME"

xdotool key F10
sleep 0.5
xdotool key F10
wait_for_file "$WORK/status"
status=$(cat "$WORK/status")
[ "$status" = 0 ] || { echo "FAIL: the program ended with status $status" >&2; exit 1; }
kill "$XTERM_PID" 2>/dev/null || true
echo "ok: $NAME: F10 twice ends with status 0"
wait "$XTERM_PID" 2>/dev/null || true
XTERM_PID=""
}

run_window 80 25 80 24
run_window 120 40 100 39
