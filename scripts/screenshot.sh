#!/usr/bin/env bash
# Starts tunevn under a virtual X server and saves PNGs of every tab of some example parts, as a
# user sees them after start-up, so a person can check what the program shows.
#
#   bash scripts/screenshot.sh [PART...]     (default: KZX2326 KZX4157)
#
# Each part runs in a folder of its own under build/screenshots/ (or $TUNEVANE_SHOTS) holding the
# program and the example files, with the part first in the recent list so the program opens on
# it. The tabs are clicked as a user clicks them. Pictures: build/screenshots/PART-tabN.png, and
# the about box: build/screenshots/about.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TUNEVANE_BUILD:-$root/build}
shots=${TUNEVANE_SHOTS:-$build/screenshots}
parts=("$@")
[ ${#parts[@]} -eq 0 ] && parts=(KZX2326 KZX4157)

"$root/scripts/deps.sh"
TUNEVANE_BUILD=$build "$root/scripts/build.sh"
mkdir -p "$shots"

export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$shots/xdg-runtime}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# A display of our own: Xvfb picks a free number and writes it to the pipe.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
program=""
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
read -r -t 10 -u "$displayfd" number
export DISPLAY=":$number"

# The part's recent list starts with `part`: the program opens on it.
settings_for() {
  awk -v part="$1" '
    /^\[/ { section = toupper($0) }
    section == "[RECENTPARTS]" && toupper($0) ~ /^ITEM00=/ { print "ITEM00=" part; next }
    { print }' "$root/examples/tunevn.ini"
}

# The window of the part, once it is mapped.
window_of() {
  timeout 15 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1
}

shoot() {
  timeout 10 import -window "$1" "$2"
  echo "screenshot: $2"
}

for part in "${parts[@]}"; do
  run="$shots/run-$part"
  rm -rf "$run" && mkdir -p "$run"
  cp "$build/app/tunevn" "$run/"
  cp "$root"/examples/*.ini "$run/"
  settings_for "$part" >"$run/tunevn.ini"
  (cd "$run" && exec ./tunevn) >"$shots/$part.log" 2>&1 &
  program=$!
  window=$(window_of "$part")
  [ -n "$window" ] || { echo "screenshot: no window for $part"; cat "$shots/$part.log"; exit 1; }
  sleep 1
  # Four fixed tabs and one per PLL, side by side in one row of equal tabs below the menu bar.
  plls=$(awk '/^\[/ { s = toupper($0) } s == "[PLLS]" && toupper($0) ~ /^COUNT=/ { split($0, a, "="); print a[2] + 0 }' "$run/$part.ini")
  tabs=$(( 4 + (plls > 0 ? plls : 1) ))
  eval "$(xdotool getwindowgeometry --shell "$window")"
  for (( tab = 0; tab < tabs; tab++ )); do
    xdotool mousemove --window "$window" $(( (2 * tab + 1) * WIDTH / (2 * tabs) )) 32 click 1
    sleep 0.5
    shoot "$window" "$shots/$part-tab$tab.png"
  done
  if [ "$part" = "${parts[0]}" ]; then
    # Help > About, from the keyboard.
    xdotool key --window "$window" alt+h
    sleep 0.3
    xdotool key a
    about=$(timeout 10 xdotool search --sync --onlyvisible --name "^About" | head -n 1 || true)
    [ -n "$about" ] && sleep 0.5 && shoot "$about" "$shots/about.png"
  fi
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  program=""
done
