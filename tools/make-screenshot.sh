#!/usr/bin/env bash
# Makes docs/chart.png, the chart the README shows: the composite chart of the sample
# history COPPERCO with a 20-period moving average, drawn by the program's own chart
# command at the shape the 4:3 screen gave it (640 x 480). The sample is copied to a
# directory of its own, so that samples/ is only read.
#
#   tools/make-screenshot.sh [BINARY]      # BINARY: build/zorbelix unless given
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
binary=$(realpath "${1:-$here/build/zorbelix}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/samples/COPPERCO.STK" "$work/"
mkdir -p "$here/docs"
(cd "$work" && "$binary" chart COPPERCO --kind composite --ma 20 --square-pixels -o chart.png)
mv "$work/chart.png" "$here/docs/chart.png"
echo "docs/chart.png"
