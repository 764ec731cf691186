#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Tunevane and starts it in a run folder that holds the
# program, its settings file and the example parts, so it opens on the first recent part.
#
# The run folder is build/run/ (or $TUNEVANE_RUN). The program is copied there, not linked: it
# finds its settings and part files beside its own executable. Example files already in the folder
# are kept, so device settings saved in an earlier run come back. Arguments go to cmake.
#
# tunevn writes the port with the processor's port instructions, which needs the raw-I/O
# capability (root, or `setcap cap_sys_rawio+ep build/run/tunevn`). Without it a port write shows
# a "Run-time error" message box saying so, and the program goes on. tunevnnt reaches the port
# through the kernel's ppdev driver instead (/dev/parportN, group lp): TUNEVANE_PROGRAM=tunevnnt.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TUNEVANE_BUILD:-$root/build}
run=${TUNEVANE_RUN:-$build/run}
program=${TUNEVANE_PROGRAM:-tunevn}

"$root/scripts/deps.sh"
TUNEVANE_BUILD=$build "$root/scripts/build.sh" "$@"

mkdir -p "$run"
cp -f "$build/app/$program" "$run/$program"
cp -n "$root"/examples/*.ini "$run/"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run: no display; start it on one with: (cd '$run' && ./$program)" >&2
  exit 1
fi
cd "$run"
exec "./$program"
