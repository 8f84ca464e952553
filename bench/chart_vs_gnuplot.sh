#!/usr/bin/env bash
# zorbelix chart of 1301 records to PNG, as a whole process, against gnuplot drawing the
# same closing prices with the same moving average (20 periods) into a 640 x 200 PNG with
# its png terminal. Both run RUNS times, interleaved (A, B, A, B, ...) so that the load of
# the machine falls on both alike; the figures are medians with their spread (the middle
# half of the runs, first to third quartile), and the ratio of the medians with the
# quartiles of the run-by-run ratios. gnuplot is needed here only (Debian gnuplot-nox, in
# the Makefile's bench packages: make bench installs it).
#   bench/chart_vs_gnuplot.sh [build/zorbelix] [RUNS]
set -euo pipefail
ZORBELIX=$(realpath "${1:-build/zorbelix}")
RUNS=${2:-50}

command -v gnuplot >/dev/null || { echo "gnuplot is missing: make bench installs it (gnuplot-nox)"; exit 1; }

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
      printf "%04d-%02d-%02d,%.2f,%.2f,%.2f,%d\n", y, m, d, price + 0.5, price - 0.5, price, 1000 + int(rand() * 100000);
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

# Wall-clock and CPU (user + system) milliseconds of one command, by bash's own timer.
TIMEFORMAT='%3R %3U %3S'
measure() { { time "$@" >/dev/null 2>&1; } 2>&1; }
: >times.txt  # one line a pair: zorbelix wall, cpu, gnuplot wall, cpu
for _ in $(seq 1 "$RUNS"); do
    read -r zr zu zs <<<"$(measure "$ZORBELIX" chart BENCH --kind close --ma 20 -o zorbelix.png)"
    read -r gr gu gs <<<"$(measure gnuplot chart.gp)"
    echo "$zr $(echo "$zu + $zs" | bc -l) $gr $(echo "$gu + $gs" | bc -l)" >>times.txt
done
file zorbelix.png gnuplot.png | sed 's/^/  /'
# median [first quartile - third quartile] of column expression $1
spread() {
    awk "{ print $1 }" times.txt | sort -g | awk '{ v[NR] = $1 } END {
        printf "%.2f [%.2f-%.2f]", v[int((NR + 1) / 2)], v[int((NR + 3) / 4)], v[int((3 * NR + 1) / 4)] }'
}
printf '%-10s %-26s %-26s\n' "per chart" "wall ms, median [IQR]" "CPU ms, median [IQR]"
printf '%-10s %-26s %-26s\n' zorbelix "$(spread '$1 * 1000')" "$(spread '$2 * 1000')"
printf '%-10s %-26s %-26s\n' gnuplot "$(spread '$3 * 1000')" "$(spread '$4 * 1000')"
printf 'ratio, run by run: %s x faster in wall-clock time, %s x in CPU time (target: at least 15)\n' \
    "$(spread '($1 > 0 ? $3 / $1 : 0)')" "$(spread '($2 > 0 ? $4 / $2 : 0)')"
