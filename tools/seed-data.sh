#!/usr/bin/env bash
# Puts the sample history files into the data directory on first use.
set -euo pipefail
data=$1
here=$(cd "$(dirname "$0")/.." && pwd)
[ -d "$here/samples" ] || exit 0
for f in "$here"/samples/*.STK; do
  [ -e "$f" ] || continue
  [ -e "$data/$(basename "$f")" ] || cp "$f" "$data/"
done
