#!/usr/bin/env bash
# make test: every test in a normal build and in an ASan + UBSan build, then the fuzz corpus
# replayed. The details of each step are printed as they come; the last lines sum them up.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
BUILD=${BUILD:-build}
ASAN_BUILD=${ASAN_BUILD:-build-asan}
JOBS=${JOBS:-$(nproc)}
summary=()
passed=0
failed=0

# run_ctest NAME DIR: runs the suite of DIR and records its closing line.
run_ctest() {
  local name=$1 dir=$2 log
  log=$(mktemp)
  (cd "$dir" && ctest --output-on-failure -j "$JOBS") | tee "$log"
  local status=${PIPESTATUS[0]}
  local line total bad
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
  rm -f "$log"
  if [[ $line =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
    bad=${BASH_REMATCH[1]}
    total=${BASH_REMATCH[2]}
  else
    bad=1
    total=0
  fi
  [ "$status" -eq 0 ] || [ "$bad" -gt 0 ] || bad=1
  passed=$((passed + total - bad))
  failed=$((failed + bad))
  summary+=("$name: $((total - bad)) of $total tests passed")
}

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORBELIX_TESTS=ON >/dev/null || exit 1
cmake --build "$BUILD" -j "$JOBS" || exit 1
run_ctest "normal build" "$BUILD"

cmake -S . -B "$ASAN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZORBELIX_SANITIZE=ON >/dev/null || exit 1
cmake --build "$ASAN_BUILD" -j "$JOBS" || exit 1
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_ctest "ASan + UBSan build" "$ASAN_BUILD"

fuzz_log="$here/build-fuzz/replay.log"
mkdir -p "$here/build-fuzz"
if tools/run-fuzz-corpus.sh >"$fuzz_log" 2>&1; then
  summary+=("fuzz corpus: $(grep -c '^replaying' "$fuzz_log") targets replayed without a crash (log: build-fuzz/replay.log)")
else
  cat "$fuzz_log"
  failed=$((failed + 1))
  summary+=("fuzz corpus: FAILED (log above)")
fi

echo
echo "== make test"
printf '%s\n' "${summary[@]}"
echo "summary: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
