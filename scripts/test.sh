#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Tunevane and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TUNEVANE_BUILD:-$root/build}
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)"
