#!/usr/bin/env bash
# Line coverage of src/ by each fuzz target: builds the targets with clang's source-based coverage
# into build-fuzz-coverage/ (or $TUNEVANE_FUZZ_COVERAGE_BUILD), runs each once over its corpus in
# build-fuzz/corpus/ (or $TUNEVANE_FUZZ_BUILD/corpus/) and the seed folders, and prints the share of
# src/ lines it ran. The share counts every src/ file that any fuzz target links, so the targets'
# figures compare. Further arguments go to cmake (a compiler launcher, say).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TUNEVANE_FUZZ_COVERAGE_BUILD:-$root/build-fuzz-coverage}
corpora=${TUNEVANE_FUZZ_BUILD:-$root/build-fuzz}/corpus

for tool in clang++ llvm-profdata llvm-cov; do
  if ! command -v "$tool" >/dev/null; then
    echo "fuzz-coverage: $tool not found" >&2
    exit 1
  fi
done

flags="-fprofile-instr-generate -fcoverage-mapping"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTUNEVANE_FUZZ=ON -DTUNEVANE_TESTS=OFF -DTUNEVANE_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" "$@" >/dev/null
cmake --build "$build" --target fuzz_targets --parallel 4

targets=("$build"/fuzz/fuzz_*)
# Every target as an object of the report: a file that this target does not link counts as not run.
objects=("${targets[0]}")
for target in "${targets[@]:1}"; do objects+=(-object "$target"); done
rm -rf "$build/profiles"
mkdir -p "$build/profiles"
# The share of src/ lines that a profile ran: the report's TOTAL row reads regions, missed, cover,
# functions, missed, executed, lines, missed, cover, ...
share() {
  local total
  total=$(llvm-cov report "${objects[@]}" -instr-profile="$1" "$root/src" 2>/dev/null | tail -n 1)
  read -r _ _ _ _ _ _ _ lines missed cover _ <<<"$total"
  echo "$cover of src/ lines ($((lines - missed)) of $lines)"
}

for target in "${targets[@]}"; do
  name=$(basename "$target")
  corpus="$corpora/$name"
  mkdir -p "$corpus"
  if ! LLVM_PROFILE_FILE="$build/profiles/$name-%p.profraw" \
    "$target" -runs=0 -timeout=60 -rss_limit_mb=4096 "$corpus" "$root/examples" "$root/tests/fixtures" \
    >"$build/$name.log" 2>&1; then
    echo "fuzz-coverage: $name failed on its corpus; see $build/$name.log" >&2
    exit 1
  fi
  llvm-profdata merge -sparse "$build/profiles/$name"-*.profraw -o "$build/profiles/$name.profdata"
  inputs=$(find "$corpus" "$root/examples" "$root/tests/fixtures" -type f | wc -l)
  echo "fuzz-coverage: $name ran $inputs inputs: $(share "$build/profiles/$name.profdata")"
done
llvm-profdata merge -sparse "$build"/profiles/*.profraw -o "$build/profiles/all.profdata"
echo "fuzz-coverage: all targets together: $(share "$build/profiles/all.profdata")"
