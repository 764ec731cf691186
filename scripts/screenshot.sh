#!/usr/bin/env bash
# Runs the design preview under Xvfb and saves a PNG of every tab of the main window and of the
# about box with its release history unfolded.
#   scripts/screenshot.sh [output folder]   (default: build/screenshots)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TUNEVANE_BUILD:-$root/build}
out=${1:-$build/screenshots}
preview=$build/frmpart_preview

for tool in Xvfb xwininfo import; do
  if ! command -v "$tool" >/dev/null; then
    sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
      xvfb x11-utils imagemagick >/dev/null
    break
  fi
done
[ -x "$preview" ] || "$root/scripts/build.sh"
mkdir -p "$out"

# A free display number.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
runtime=$(mktemp -d)
chmod 700 "$runtime"
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT
export DISPLAY=":$display" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done

# Waits for a top-level window whose title contains $1 and prints its id.
window_id() {
  for _ in $(seq 100); do
    id=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$1" | head -n1 | awk '{print $1}')
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  echo "no window \"$1\"" >&2
  return 1
}

# Starts the preview with the given options, saves the window titled $1 as $2.
shoot() {
  local title=$1 file=$2
  shift 2
  "$preview" "$@" >/dev/null 2>&1 &
  app=$!
  local id
  id=$(window_id "$title")
  sleep 0.5  # let the window paint
  timeout 20 import -window "$id" "$out/$file"
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  app=""
  echo "$out/$file"
}

names=(port-setup registers bits-pins burst-mode rf-pll)
for tab in 0 1 2 3 4; do
  shoot "KZX" "tab$tab-${names[$tab]}.png" --tab "$tab"
done
shoot "About Tunevane" "about-box.png" --about
