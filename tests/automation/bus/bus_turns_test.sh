#!/usr/bin/env bash
# Calls that arrive while a message box of another call is open wait for it to close, and are then
# served one at a time in the order they came: a second client's part change while a set-up's box is
# open, and thousands of queued calls that each show a box.
# Run inside a private bus: dbus-run-session -- bash bus_turns_test.sh SERVER EXAMPLES
# SERVER serves /Test (tests/automation/bus/BusRecordingServer.cpp).
set -u
server=$1
examples=$2
failures=0
. "$(dirname "$0")/bus_test_lib.sh"
temporary_folder

# The server looks for part files in its own folder, so a copy of it runs beside the parts.
cp "$server" "$dir/server"
cp "$examples/KZX1015.ini" "$dir/"
# A list field of two bits with two entries whose register value, 3, selects past them: setting the
# part up shows "Unable to set ListIndex" and waits for the box.
cat > "$dir/KZXLIST.ini" <<'EOF'
[SETUP]
REGISTER_LENGTH=8
[REGISTERS]
COUNT=1
NAME00=R0
MASK00=0
VALUE00=12
[BITS]
COUNT=1
REG00=R0
NAME00=Band
POS00=2
LEN00=2
DISPLAY00=True
TYPE00=List
COUNT00=2
FORMAT00=String
VAL0000=Low
VAL0001=High
EOF
# A part-setup file made for another part: restoring it shows a box and goes on.
printf '[SETUP]\nPART=KZXO\n' >"$dir/KZXO.mac"

probe() {  # member of the test object, arguments...; prints what it returns
  timeout 20 gdbus call --session --dest Tunevane2x.Application --object-path /Test \
    --method "Tunevane2x.Test.$1" "${@:2}" 2>&1 | sed -e "s/^('//" -e "s/',)$//" -e 's/^(\([0-9]*\),)$/\1/'
}

"$dir/server" &
pid=$!
wait_for name_owned
hold

# --- A second client's part change waits for the box of the set-up under way ----------------------
call SelectPart "'KZXLIST'" >"$dir/first" &
first=$!
box_open() { probe MessageBox false | grep -q "Unable to set ListIndex"; }
wait_for box_open
check "the set-up shows its box" "Unable to set ListIndex" "$(probe MessageBox false)"
call SelectPart "'KZX1015'" >"$dir/second" &
second=$!
second_waits() { [ "$(probe CallsWaiting)" == 1 ]; }
wait_for second_waits
check "the second part change waits for its turn" 1 "$(probe CallsWaiting)"
check "and has no reply while the box is open" waiting "$(kill -0 "$second" 2>/dev/null && echo waiting)"
check "the box is still the set-up's" "Unable to set ListIndex" "$(probe MessageBox false)"
# The set-up goes on once its box is closed, and may show it again: each box is closed as it opens.
while kill -0 "$first" 2>/dev/null; do
  probe MessageBox true >>"$dir/boxes"
done
wait "$first"
check "the first client is told of its own part" "('$dir/KZXLIST.ini',)" "$(cat "$dir/first")"
wait "$second"
check "then the second part change is served" "('$dir/KZX1015.ini',)" "$(cat "$dir/second")"
check "and its part is set up" "(50,)" "$(call GetPrgmBits "'R'")"
check "nothing waits any more" 0 "$(probe CallsWaiting)"

# --- The last holder leaving while a box is open lets the object go once the box has closed -------
timeout 20 gdbus call --session --dest Tunevane2x.Application --object-path /Application \
  --method Tunevane2x._Application.RestoreSetup KZXO.mac >/dev/null 2>&1 &
restore=$!
restore_box() { probe MessageBox false | grep -q KZXO; }
wait_for restore_box
kill "$holder" "$restore"
holder=
release_waits() { [ "$(probe CallsWaiting)" == 1 ]; }
wait_for release_waits
check "the release of the holders that left waits for the box" 1 "$(probe CallsWaiting)"
check "the box stays open over the window" yes "$(restore_box && echo yes)"
probe MessageBox true >/dev/null
ends "$pid"
check "once the box has closed the window closes and the server ends with code 0" 0 "$ended"
pid=

# --- Thousands of queued calls that each show a box --------------------------------------------------
# Each restore of a file made for another part shows a box; a user presses Enter on each as it opens.
# Served in turn, every box opens when the one before has closed.
calls=3000
"$dir/server" &
pid=$!
wait_for name_owned
hold
call SelectPart "'KZX1015'" >/dev/null
probe AnswerBoxes >/dev/null
/usr/bin/python3 -c '
import collections, dbus, sys
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib
DBusGMainLoop(set_as_default=True)
n, name = int(sys.argv[1]), sys.argv[2]
app = dbus.Interface(dbus.SessionBus().get_object("Tunevane2x.Application", "/Application", introspect=False),
                     "Tunevane2x._Application")
replies = []
loop = GLib.MainLoop()
def answered(reply):
    replies.append(str(reply))
    if len(replies) == n:
        loop.quit()
for _ in range(n):
    app.RestoreSetup(name, reply_handler=answered, error_handler=answered, timeout=100)
loop.run()
for text, count in sorted(collections.Counter(replies).items()):
    print(count, text)' "$calls" KZXO.mac >"$dir/restores" 2>&1
check "every queued call has its reply" "$calls $dir/KZXO.mac" "$(cat "$dir/restores")"
check "no box opened inside another" 1 "$(probe DeepestBoxes)"
check "the server serves on" "(50,)" "$(call GetPrgmBits "'R'")"

check "Release closes the window" "(true,)" "$(call Release)"
ends "$pid"
check "the server ends after the release with code 0" 0 "$ended"
pid=

[ "$failures" -eq 0 ]
