#!/usr/bin/env bash
# zorbelix chart of 1301 records to PNG, as a whole process, against gnuplot drawing the
# same closing prices with the same moving average (20 periods) into a 640 x 200 PNG with
# its png terminal. Both run RUNS times side by side in this one run; the figure is the
# ratio of their wall-clock times. gnuplot is needed here only (Debian gnuplot-nox).
#   bench/chart_vs_gnuplot.sh [build/zorbelix] [RUNS]
set -euo pipefail
ZORBELIX=$(realpath "${1:-build/zorbelix}")
RUNS=${2:-50}

if ! command -v gnuplot >/dev/null; then
    if [ "$(id -u)" = 0 ]; then
        (apt-get install -y -qq gnuplot-nox || (apt-get update -qq && apt-get install -y -qq gnuplot-nox)) >/dev/null
    else
        echo "gnuplot is missing. Run: sudo apt-get install -y gnuplot-nox"; exit 1
    fi
fi

DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
cd "$DIR"
# 1301 trading days from 1990 on, a close that wanders.
awk 'BEGIN { srand(7); price = 20; y = 1990; m = 1; d = 1; weekday = 1;  # 1 Jan 1990: a Monday
  split("31 28 31 30 31 30 31 31 30 31 30 31", days, " ");
  print "Date,High,Low,Close,Volume";
  for (k = 0; k < 1301; ) {
    if (weekday <= 5) {
      price += rand() - 0.5; if (price < 1) price = 1;
      printf "%04d-%02d-%02d,%.3f,%.3f,%.3f,%d\n", y, m, d, price + 0.5, price - 0.5, price, 1000 + int(rand() * 100000);
      k++ }
    weekday = weekday % 7 + 1;
    last = days[m] + (m == 2 && y % 4 == 0);
    if (++d > last) { d = 1; if (++m > 12) { m = 1; y++ } } } }' >prices.csv
"$ZORBELIX" import prices.csv BENCH >/dev/null
"$ZORBELIX" export BENCH -o bench.csv

# The same prices and a 20-period moving average (primed with the first close, as the
# program's is) for gnuplot.
cat >chart.gp <<'GP'
set terminal png size 640,200
set output 'gnuplot.png'
set datafile separator ','
set key off
n = 20
avg = 0
first = 1
ma(x) = (first ? (avg = x, first = 0) : 0, avg = avg + (x - avg) / n)
plot 'bench.csv' every ::1 using 0:4 with lines, '' every ::1 using 0:(ma($4)) with lines
GP

# Wall-clock and CPU (user + system) seconds of one command, by bash's own timer.
TIMEFORMAT='%3R %3U %3S'
measure() { { time "$@" >/dev/null 2>&1; } 2>&1; }
declare -A wall=([zorbelix]=0 [gnuplot]=0) cpu=([zorbelix]=0 [gnuplot]=0)
add() {  # add NAME "REAL USER SYS"
    read -r real user sys <<<"$2"
    wall[$1]=$(echo "${wall[$1]} + $real" | bc -l)
    cpu[$1]=$(echo "${cpu[$1]} + $user + $sys" | bc -l)
}
for _ in $(seq 1 "$RUNS"); do
    add zorbelix "$(measure "$ZORBELIX" chart BENCH --kind close --ma 20 -o zorbelix.png)"
    add gnuplot "$(measure gnuplot chart.gp)"
done
file zorbelix.png gnuplot.png | sed 's/^/  /'
ms() { echo "$1 * 1000 / $RUNS" | bc -l; }
printf '%-15s %9s %9s\n' "per picture" "wall ms" "CPU ms"
for name in zorbelix gnuplot; do
    printf '%-15s %9.2f %9.2f\n' "$name" "$(ms "${wall[$name]}")" "$(ms "${cpu[$name]}")"
done
printf 'ratio: %.1f x faster in wall-clock time, %.1f x in CPU time (target: at least 10)\n' \
    "$(echo "${wall[gnuplot]} / ${wall[zorbelix]}" | bc -l)" "$(echo "${cpu[gnuplot]} / ${cpu[zorbelix]}" | bc -l)"
