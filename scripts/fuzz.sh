#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer into build-fuzz/ (or $TUNEVANE_FUZZ_BUILD) and runs
# each of them, sharing a time budget in seconds (default 60). Seeds are the example and fixture
# files; what a run finds lands in build-fuzz/artifacts/ and fails the script. Further arguments go
# to cmake (a compiler launcher, say).
# Without clang++ the run is skipped: fuzzing is an extra, not a build requirement.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TUNEVANE_FUZZ_BUILD:-$root/build-fuzz}
budget=${1:-60}
shift $(( $# > 0 ? 1 : 0 ))

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ not found, fuzzing skipped"
  exit 0
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTUNEVANE_FUZZ=ON -DTUNEVANE_TESTS=OFF -DTUNEVANE_BENCH=OFF "$@" >/dev/null
cmake --build "$build" --target fuzz_targets --parallel 4

targets=("$build"/fuzz/fuzz_*)
seconds=$(( budget / ${#targets[@]} ))
[ "$seconds" -lt 1 ] && seconds=1
mkdir -p "$build/artifacts"
for target in "${targets[@]}"; do
  name=$(basename "$target")
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  # A part file of a few kilobytes may ask for thousands of lists of 32767 entries each, which takes
  # the sanitized build tens of seconds: slow, but no hang.
  options=(-max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$build/artifacts/$name-")
  dict="$root/fuzz/${name#fuzz_}.dict"
  [ -f "$dict" ] && options+=(-dict="$dict")
  log="$build/$name.log"
  # New inputs go to the first folder only; the seed folders are read.
  if ! "$target" "${options[@]}" "$corpus" "$root/examples" "$root/tests/fixtures" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz: $name failed; the input is in $build/artifacts/"
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  echo "fuzz: $name ran ${seconds}s: $runs runs, $rate exec/s, nothing found"
done
