#!/usr/bin/env bash
# A direct-port program given the raw-I/O capability and started by an ordinary user:
#  - tunevnx, with Qt pointed at the user's own plugins, loads none of them, while the same start
#    without the capability loads both (so the check can fail);
#  - tunevnx and tunevn refuse a session bus address that names a program to start, naming the
#    address, and start nothing, while tunevnx without the capability starts it; they refuse an
#    address that has the D-Bus library start dbus-launch (unset, or autolaunch:) as well;
#  - tunevn holds no capability once it runs;
#  - started by root, whose port access the kernel would hand on, tunevn gives up what it took in
#    the child before xdg-open runs (seen through a preloaded stand-in for the kernel's port
#    permissions).
# Exits 77 (skipped) where the machine cannot give a program a file capability.
# Usage: privileged_start_test.sh TUNEVN TUNEVNX PLATFORM_PLUGIN THEME_PLUGIN IOPERM_STANDIN EXAMPLES
set -euo pipefail
tunevn=$1 tunevnx=$2 platform_plugin=$3 theme_plugin=$4 ioperm_standin=$5 examples=$6
user=65534  # nobody

skip() {
  echo "SKIP: $*"
  exit 77
}
fail() {
  echo "FAIL: $*"
  exit 1
}

[ "$(id -u)" -eq 0 ] || skip "giving a file capability and starting a program as another user needs root"
command -v setcap >/dev/null || skip "setcap (Debian package libcap2-bin) is not installed"
command -v setpriv >/dev/null || skip "setpriv (util-linux) is not installed"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || skip "Xvfb or xdotool is not installed"

work=$(mktemp -d)
pid=
xvfb=
cleanup() {
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"
mkdir "$work/bin" "$work/platforms" "$work/plugins" "$work/plugins/platformthemes" "$work/home" "$work/opener" \
  "$work/root"
cp "$tunevn" "$tunevnx" "$examples"/*.ini "$work/bin/"
# The desktop's opener: it notes what it was given.
printf '#!/bin/sh\necho "xdg-open $*" >>"%s"\n' "$work/home/started" >"$work/opener/xdg-open"
chmod 755 "$work/opener/xdg-open"
# A bus address's program: it notes that it ran and ends, so the connection fails.
printf '#!/bin/sh\necho started >>"%s"\n' "$work/home/bus-program" >"$work/bin/bus-program"
chmod 755 "$work/bin/bus-program"
program_bus="unixexec:path=$work/bin/bus-program"
cp "$platform_plugin" "$work/platforms/"
cp "$theme_plugin" "$work/plugins/platformthemes/"
chmod -R a+rX "$work"
chmod 700 "$work/root"
chown "$user" "$work/home"
chmod 700 "$work/home"

# Runs a command as the ordinary user in a clean environment with Qt pointed at the plugins. env and
# setpriv hand their process on to the command.
as_user=(env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/home"
  QT_QPA_PLATFORM="tunevanemarker;offscreen" QT_QPA_PLATFORM_PLUGIN_PATH="$work/platforms"
  QT_PLUGIN_PATH="$work/plugins" TUNEVANE_MARKER="$work/home/marker"
  DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
  setpriv --reuid="$user" --regid="$user" --clear-groups)

# Does the kernel grant a file capability here? Not on a file system without them, on a nosuid
# mount, or where CAP_SYS_RAWIO is outside the bounding set.
cp /bin/cat "$work/bin/probe"
setcap cap_sys_rawio+ep "$work/bin/probe" 2>"$work/setcap.err" ||
  skip "this file system keeps no file capabilities ($(cat "$work/setcap.err"))"
granted=$("${as_user[@]}" "$work/bin/probe" /proc/self/status 2>&1 | awk '/^CapEff:/ {print $2}') || true
[ "$granted" = 0000000000020000 ] ||
  skip "a program given cap_sys_rawio+ep in $work runs without it (CapEff ${granted:-unknown})"

# A display for the runs that open the Help menu: Xvfb picks a free number and writes it to the pipe.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
read -r -t 10 -u "$displayfd" display
export DISPLAY=":$display"  # for xdotool

# Starts tunevn on the display through the given command, chooses Help > QMK Wireless Webpage with
# the keyboard, waits until the opener has noted its start, and ends tunevn. Leaves tunevn's
# process id in `started_by`.
open_web_page() {
  rm -f "$work/home/started"
  "$@" env PATH="$work/opener:/usr/bin:/bin" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb \
    "$work/bin/$(basename "$tunevn")" >"$work/tunevn.out" 2>&1 &
  pid=$!
  local window
  window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1) ||
    fail "tunevn showed no window: $(cat "$work/tunevn.out")"
  xdotool windowfocus --sync "$window" key --clearmodifiers alt+h
  # The open menu is a window of tunevn's beside the main window.
  for _ in $(seq 100); do
    [ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -gt 1 ] && break
    sleep 0.1
  done
  [ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -gt 1 ] || fail "the Help menu did not open"
  xdotool key w
  for _ in $(seq 100); do
    grep -q "^xdg-open" "$work/home/started" 2>/dev/null && break
    sleep 0.1
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  started_by=$pid pid=
  grep -q "^xdg-open https://tunevane.example.org/$" "$work/home/started" ||
    fail "the Help menu did not start the opener with the web page: $(cat "$work/home/started" "$work/tunevn.out")"
}

# Root keeps its port access; the child gives up what was taken, and only then does the opener run.
open_web_page env -i HOME="$work/root" XDG_RUNTIME_DIR="$work/root" LD_PRELOAD="$ioperm_standin" \
  TUNEVANE_IOPERM_LOG="$work/home/started"
grep -q "^ioperm $started_by 256 65280 1$" "$work/home/started" ||
  fail "tunevn took no port access through the stand-in; the check below would prove nothing: $(cat "$work/home/started")"
order=$(awk -v main="$started_by" '$1 == "ioperm" && $2 != main && $3 == 256 && $4 == 65280 && $5 == 0 {
    print "released"}
  /^xdg-open/ {print "started"}' "$work/home/started" | tr '\n' ' ')
[ "$order" = "released started " ] ||
  fail "the opener did not start after its process gave up the port access: $(cat "$work/home/started")"

# tunevnx ends by itself once Qt has started: no bus is at the address it is given.
run_tunevnx() {
  rm -f "$work/home/marker"
  local output
  output=$("${as_user[@]}" timeout 60 "$work/bin/$(basename "$tunevnx")" 2>&1) || true
  [[ $output == *"No session bus"* ]] || fail "tunevnx did not get as far as the bus: $output"
}

# Starts a program with a session bus address, by default the one that names a program, "" for
# none; answers its output.
run_with_program_bus() {
  rm -f "$work/home/bus-program"
  local address=(DBUS_SESSION_BUS_ADDRESS="${2-$program_bus}")
  [ -n "${2-$program_bus}" ] || address=(-u DBUS_SESSION_BUS_ADDRESS)
  "${as_user[@]}" env "${address[@]}" timeout 60 "$work/bin/$(basename "$1")" 2>&1 || true
}

run_tunevnx
[ "$(sort "$work/home/marker" 2>/dev/null | tr '\n' ' ')" = "Platform Theme " ] ||
  fail "without the capability Qt did not load both plugins; the check below would prove nothing"
output=$(run_with_program_bus "$tunevnx")
[ -e "$work/home/bus-program" ] ||
  fail "without the capability the bus address's program did not start; the check below would prove nothing: $output"

setcap cap_sys_rawio+ep "$work/bin/$(basename "$tunevnx")"
run_tunevnx
[ ! -e "$work/home/marker" ] || fail "with the capability Qt loaded: $(tr '\n' ' ' <"$work/home/marker")"

setcap cap_sys_rawio+ep "$work/bin/$(basename "$tunevn")"
for program in "$tunevnx" "$tunevn"; do
  output=$(run_with_program_bus "$program")
  [ ! -e "$work/home/bus-program" ] || fail "with the capability $(basename "$program") started $program_bus"
  [[ $output == *"Error 5: "*"DBUS_SESSION_BUS_ADDRESS=\"$program_bus\""* ]] ||
    fail "$(basename "$program") did not refuse the bus address by name: $output"
  output=$(run_with_program_bus "$program" autolaunch:)
  [[ $output == *"Error 5: "*'DBUS_SESSION_BUS_ADDRESS="autolaunch:" has the D-Bus library start dbus-launch'* ]] ||
    fail "$(basename "$program") did not refuse autolaunch: by name: $output"
  output=$(run_with_program_bus "$program" "")
  [[ $output == *"Error 5: "*"DBUS_SESSION_BUS_ADDRESS is unset or empty"* ]] ||
    fail "$(basename "$program") did not refuse to run without a session bus address: $output"
done

# tunevn keeps running with its window; its capabilities are read from outside while it does, and
# it is ended here.
"${as_user[@]}" "$work/bin/$(basename "$tunevn")" >"$work/tunevn.out" 2>&1 &
pid=$!
held=unknown
for _ in $(seq 100); do
  # The process runs env and setpriv first; only the program's own status counts.
  if [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$work/bin/$(basename "$tunevn")" ]; then
    held=$(awk '/^CapPrm:/ {print $2}' "/proc/$pid/status")
    [ "$held" = 0000000000000000 ] && break
  fi
  sleep 0.1
done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
pid=
[ "$held" = 0000000000000000 ] || fail "tunevn still holds capabilities $held: $(cat "$work/tunevn.out")"
echo "PASS"
