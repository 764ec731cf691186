#!/usr/bin/env bash
# Runs the program under a virtual X server and saves PNGs of what a person sees:
#   - every tab of tunevn as it opens on example parts (default KZX2326, two PLLs, and KZX4157,
#     fractional): PART-tabN.png, with a bit of the register grid selected (PART-grid-selected.png); on the BurstMode tab a list made with its buttons, as lines
#     (PART-burst-list.png) and as port-word pictures (PART-burst-pattern.png);
#   - the designer preview of the main window's tabs before any part (design-tabN.png) and the
#     about box with its release history unfolded (about-box.png);
#   - the Port Setup tab of KZX1015 in a window dragged narrower than the program allows, kept at
#     its least size and showing both scroll bars (narrow-port-setup.png);
#   - the Registers tab of KZX1015 with a bit near the right end of its first 24-bit row selected
#     (KZX1015-grid-right-end.png), and of a part of 40 registers, in two columns, scrolled to its
#     last row (forty-registers-bottom.png) and with a bit of its second column selected
#     (forty-registers-second-column.png);
#   - the Registers tab of a part of 250 registers in the least window, scrolled to its last row
#     (many-registers-least-window-bottom.png);
#   - the Port Setup tab of a part of 900 pins, whose frames grow the window to the screen, scrolled
#     to its last pin frame as it opens (many-pins-bottom.png) and once the window is made smaller
#     (many-pins-smaller-window-bottom.png).
#
#   bash scripts/screenshot.sh [PART...]
#
# Pictures go to build/screenshots/ (or $TUNEVANE_SHOTS). Each part runs in a folder of its own
# there, holding the program and the example files, with the part first in the recent list so that
# the program opens on it. Tabs are clicked as a user clicks them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TUNEVANE_BUILD:-$root/build}
shots=${TUNEVANE_SHOTS:-$build/screenshots}
parts=("$@")
[ ${#parts[@]} -eq 0 ] && parts=(KZX2326 KZX4157)

"$root/scripts/deps.sh"
TUNEVANE_BUILD=$build "$root/scripts/build.sh"
mkdir -p "$shots"

runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=xcb

# A display of our own: Xvfb picks a free number and writes it to the pipe.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT
read -r -t 10 -u "$displayfd" number
export DISPLAY=":$number"

# Starts a program in the background (folder, command...), remembering it for `stop`.
start() {
  local folder=$1
  shift
  (cd "$folder" && exec "$@") >>"$shots/programs.log" 2>&1 &
  app=$!
}
stop() {
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  app=""
}
# The id of the visible window whose title matches the pattern, once it is mapped.
window_of() {
  timeout 15 xdotool search --sync --onlyvisible --name "$1" | head -n 1
}
shoot() {
  sleep 0.5  # let the window paint
  timeout 20 import -window "$1" "$2"
  echo "screenshot: $2"
}

# The designer preview and the about box.
for tab in 0 1 2 3 4; do
  start "$build/app" ./frmpart_preview --tab "$tab"
  shoot "$(window_of 'design preview$')" "$shots/design-tab$tab.png"
  stop
done
start "$build/app" ./frmpart_preview --about
shoot "$(window_of '^About Tunevane$')" "$shots/about-box.png"
stop

# The settings file with `part` first in the recent list.
settings_for() {
  awk -v part="$1" '
    /^\[/ { section = toupper($0) }
    section == "[RECENTPARTS]" && toupper($0) ~ /^ITEM00=/ { print "ITEM00=" part; next }
    { print }' "$root/examples/tunevn.ini"
}
# A folder of its own under the shots (name, part) holding the program and the example files, with
# the part first in the recent list; prints its path.
run_folder() {
  local run="$shots/$1"
  rm -rf "$run" && mkdir -p "$run"
  cp "$build/app/tunevn" "$run/"
  cp "$root"/examples/*.ini "$run/"
  settings_for "$2" >"$run/tunevn.ini"
  echo "$run"
}
# COUNT of the part file's PLLS section.
pll_count() {
  awk '/^\[/ { s = toupper($0) } s == "[PLLS]" && toupper($0) ~ /^COUNT=/ { split($0, a, "="); print a[2] + 0 }' "$1"
}

# A click at a point of the window, in pixels.
click_at() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.3
}
# A drag with the left button from one point of the window to another, by way of the middle.
drag() {  # window x1 y1 x2 y2
  xdotool mousemove --window "$1" "$2" "$3" mousedown 1
  sleep 0.2
  xdotool mousemove --window "$1" $(( ($2 + $4) / 2 )) $(( ($3 + $5) / 2 ))
  sleep 0.2
  xdotool mousemove --window "$1" "$4" "$5" mouseup 1
  sleep 0.2
}
# Pin change, delay and a load of the first register, made with the BurstMode tab's buttons (the
# design's places at 15 twips a pixel, below a menu bar of 19 pixels); then Pattern.
burst_shots() {
  click_at "$1" 572 163   # Set Pins
  click_at "$1" 572 83    # Delay
  click_at "$1" 580 205   # the Load list, whose first entry Down and Return choose
  xdotool key Down Return
  shoot "$1" "$shots/$2-burst-list.png"
  click_at "$1" 462 344   # Pattern
  shoot "$1" "$shots/$2-burst-pattern.png"
}

# Starts tunevn in folder $1 on part $2 and sets `window` to its window and `tabs` to its tab count
# (the four fixed tabs and one per PLL); a program that opens no window ends the script.
open_part() {
  start "$1" ./tunevn
  window=$(window_of "^$2\$")
  [ -n "$window" ] || { echo "screenshot: tunevn opened no window for $2"; tail "$shots/programs.log"; exit 1; }
  local plls
  plls=$(pll_count "$1/$2.ini")
  tabs=$(( 4 + (plls > 1 ? plls : 1) ))
}
# Clicks tab $1 of `window`: the tabs share one row of equal tabs under the menu bar.
click_tab() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove --window "$window" $(( (2 * $1 + 1) * WIDTH / (2 * tabs) )) 32 click 1
}

# The first register row's most significant bit clicked in the grid: the box over its header, the
# register's name in red and its hexadecimal value beside the row (the grid's designed place,
# 1710 x 900 twips on the tab strip).
grid_shot() {
  click_at "$1" 118 88
  shoot "$1" "$shots/$2-grid-selected.png"
}

for part in "${parts[@]}"; do
  run=$(run_folder "run-$part" "$part")
  open_part "$run" "$part"
  for (( tab = 0; tab < tabs; tab++ )); do
    click_tab "$tab"
    shoot "$window" "$shots/$part-tab$tab.png"
    if [ "$tab" -eq 1 ]; then grid_shot "$window" "$part"; fi
    if [ "$tab" -eq 3 ]; then burst_shots "$window" "$part"; fi
  done
  stop
done

# A window dragged too small: the program keeps its least size, and the Port Setup tab of a part
# with pins no longer holds the connector drawing, so it shows both scroll bars.
narrow=$(run_folder run-narrow KZX1015)
open_part "$narrow" KZX1015
xdotool windowsize "$window" 400 300
click_tab 0
shoot "$window" "$shots/narrow-port-setup.png"
stop

# The Port Setup tab of the first part with its data line moved onto the clock's bit, so the
# connector drawing marks the shared pin as a conflict: PART-port-conflict.png.
part=${parts[0]}
run=$(run_folder "run-$part-conflict" "$part")
# First in its section, so it wins over any DATA key of the file.
sed -i '/^\[SETUP\]/a DATA=1' "$run/$part.ini"
open_part "$run" "$part"
click_tab 0
shoot "$window" "$shots/$part-port-conflict.png"
stop

# The Registers tab of KZX1015, whose registers are 24 bits long, with the first row's bit 2
# clicked, the last bit that is not a control bit: the box over its header near the right end of
# the row, and the digit selected.
run=$(run_folder run-KZX1015-grid KZX1015)
open_part "$run" KZX1015
click_tab 1
sleep 0.3
click_at "$window" $(( 118 + 21 * 12 )) 88
shoot "$window" "$shots/KZX1015-grid-right-end.png"
stop

# A part of 40 registers of 24 bits: the rows fill the tab's height and go on in a second column.
# The vertical scroll bar's thumb (at the tab's right edge, under the bar's upper arrow) is dragged
# to the bottom of the window, which scrolls the rows to their last one.
run=$(run_folder run-forty-registers KZXFORTY)
{
  printf '[SETUP]\nREGISTER_LENGTH=24\n[REGISTERS]\nCOUNT=40\n'
  for (( i = 0; i < 40; i++ )); do printf 'NAME%02d=REG%02d\nVALUE%02d=%d\n' "$i" "$i" "$i" $(( i * 4099 )); done
} >"$run/KZXFORTY.ini"
open_part "$run" KZXFORTY
click_tab 1
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$window")"
drag "$window" $(( WIDTH - 9 )) 61 $(( WIDTH - 9 )) $(( HEIGHT - 1 ))
shoot "$window" "$shots/forty-registers-bottom.png"
stop

# The same part's second column of rows, at home: its second row (REG36) with the fifth bit
# clicked, the box over that column's own bit numbers and the digit below them. The column's grids
# stand at 8700 twips, a row below the first row's place.
open_part "$run" KZXFORTY
click_tab 1
sleep 0.3
click_at "$window" $(( 8700 / 15 + 4 + 4 * 12 )) $(( 88 + 240 / 15 ))
shoot "$window" "$shots/forty-registers-second-column.png"
stop

# A part of 250 registers of 32 bits in the window dragged as small as the program allows: the
# rows scroll in steps of several twips. The vertical bar's thumb dragged to the bottom of the
# window and the horizontal bar's (just right of its left arrow) to its right edge show the last
# row, R249, at the bottom of the second column.
run=$(run_folder run-many-registers KZXMANY)
{
  printf '[SETUP]\nREGISTER_LENGTH=32\n[REGISTERS]\nCOUNT=250\n'
  for (( i = 0; i < 250; i++ )); do printf 'NAME%02d=R%d\nVALUE%02d=%d\n' "$i" "$i" "$i" $(( i * 16843009 % 2147483647 )); done
} >"$run/KZXMANY.ini"
open_part "$run" KZXMANY
xdotool windowsize "$window" 400 300
click_tab 1
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$window")"
drag "$window" $(( WIDTH - 9 )) 61 $(( WIDTH - 9 )) $(( HEIGHT - 1 ))
drag "$window" 30 $(( HEIGHT - 10 )) $(( WIDTH - 1 )) $(( HEIGHT - 10 ))
shoot "$window" "$shots/many-registers-least-window-bottom.png"
stop

# A part of 900 pins, on port bits 0 to 11 in turn: the pin frames grow the window as far as the
# screen leaves room, and the Port Setup tab's vertical bar scrolls them in steps of several twips.
# Its thumb dragged to the bottom of the window shows the last frame, P899, whole at the tab's lower
# edge; so again in a smaller window, opened anew so the thumb starts at the top.
run=$(run_folder run-many-pins KZXPINS)
{
  printf '[SETUP]\nREGISTER_LENGTH=24\n[PINS]\nCOUNT=900\n'
  for (( i = 0; i < 900; i++ )); do printf 'NAME%02d=P%d\nLOCATION%02d=%d\n' "$i" "$i" "$i" $(( i % 12 )); done
  printf '[REGISTERS]\nCOUNT=1\nNAME00=R0\n'
} >"$run/KZXPINS.ini"
for shot in many-pins-bottom many-pins-smaller-window-bottom; do
  open_part "$run" KZXPINS
  click_tab 0
  [ "$shot" = many-pins-bottom ] || xdotool windowsize "$window" 700 600
  sleep 0.3
  eval "$(xdotool getwindowgeometry --shell "$window")"
  drag "$window" $(( WIDTH - 9 )) 61 $(( WIDTH - 9 )) $(( HEIGHT - 1 ))
  shoot "$window" "$shots/$shot.png"
  stop
done
