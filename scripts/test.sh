#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Tunevane and runs every test; then builds it once more
# with the address and undefined-behaviour sanitizers into build-asan/ (or $TUNEVANE_ASAN_BUILD) and
# runs every test there too, so that a read of freed memory or undefined behaviour fails the run.
# Each test has a time limit of its own; --timeout gives one to any test that lacks it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TUNEVANE_BUILD:-$root/build}
sanitized=${TUNEVANE_ASAN_BUILD:-$root/build-asan}
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
(cd "$build" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)
# Unoptimized, the sanitized build takes about as long as the optimized one (optimized it would take
# more than twice as long), and its tests still run in seconds.
TUNEVANE_BUILD=$sanitized "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Debug -DTUNEVANE_SANITIZE=ON \
  -DTUNEVANE_BENCH=OFF
cd "$sanitized"
UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure --parallel "$(nproc)" --timeout 600
