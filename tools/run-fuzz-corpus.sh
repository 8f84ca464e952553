#!/usr/bin/env bash
# Replays the checked-in fuzz corpus through the libFuzzer targets (built with clang).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
[ -d "$here/fuzz" ] || exit 0
cmake -S "$here" -B "$here/build-fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DZORBELIX_FUZZ=ON -DZORBELIX_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$here/build-fuzz" --target fuzz_targets
for target in "$here"/build-fuzz/fuzz/*_fuzz; do
  name=$(basename "$target")
  corpus="$here/fuzz/corpus/${name%_fuzz}"
  echo "replaying $corpus through $name"
  "$target" -runs=0 "$corpus"
done
