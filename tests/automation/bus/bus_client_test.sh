#!/usr/bin/env bash
# A client drives the automation server over the session bus: it selects a part, sets and reads it,
# gets a run-time error back as a bus error, runs the burst list while others call, releases the
# object and sees the server end. The automation programs themselves publish their identifiers.
# Registration and activation are bus_activation_test.sh's.
# Run inside a private bus: dbus-run-session -- bash bus_client_test.sh SERVER TUNEVNX TUNEVNNTX
set -u
server=$1
programs=("${@:2}")
failures=0
dir=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -s "$dir/daemon" ] && kill "$(head -n 1 "$dir/daemon")" 2>/dev/null
      rm -rf "$dir"' EXIT

# The server looks for part files in its own folder, so a copy of it runs beside the part.
cp "$server" "$dir/server"
. "$(dirname "$0")/bus_test_lib.sh"
small_part "$dir/KZXA.ini" 12

"$dir/server" &
pid=$!
wait_for name_owned
check "the server owns the name" yes "$(name_owned && echo yes)"
# The one-shot calls below come and go; this client keeps the object meanwhile.
hold

# --- A new client's first call does not hold the window up on the bus daemon ----------------------
# The client is on the bus, and the server has heard so, before its call; the server is stopped
# while the call reaches it, and the bus daemon is stopped before the server goes on. Serving the
# call, the server starts watching the client and asks the daemon whether the client is still there:
# the window's thread goes back to waiting for events (poll) without the answer, and the call is
# answered once the daemon goes on.
/usr/bin/python3 -c '
import dbus, os, sys, time
bus = dbus.SessionBus()
print("connected", flush=True)
while not os.path.exists(sys.argv[1]):
    time.sleep(0.01)
reply = bus.call_blocking("Tunevane2x.Application", "/Application", "Tunevane2x._Application", "GetAutoReload",
                          "", [], timeout=60)
print(bool(reply), flush=True)' "$dir/go" >"$dir/new client" 2>&1 &
client=$!
wait_for grep -q connected "$dir/new client"
call GetSaveSettings >/dev/null  # its turn comes after the news of the client's arrival
daemon=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
  --method org.freedesktop.DBus.GetConnectionUnixProcessID org.freedesktop.DBus | sed 's/.* \([0-9]*\),)/\1/')
unread() {  # bytes the server has not read from its bus connection
  ss -x -p | awk -v process="pid=$pid," 'index($0, process) {print $3; exit}'
}
waits_for_events() {  # the window's thread is in poll, and still is a moment later
  [ "$(cut -d ' ' -f 1 "/proc/$pid/syscall")" = 7 ] && sleep 0.2 && [ "$(cut -d ' ' -f 1 "/proc/$pid/syscall")" = 7 ]
}
kill -STOP "$pid"
touch "$dir/go"
wait_for eval '[ "$(unread)" -gt 0 ]'
kill -STOP "$daemon"
kill -CONT "$pid"
wait_for eval '[ "$(unread)" -eq 0 ]'
wait_for waits_for_events
check "the window waits for events while the bus daemon has not answered" yes "$(waits_for_events && echo yes)"
kill -CONT "$daemon"
wait "$client"
check "the new client's call is answered" "connected
True" "$(cat "$dir/new client")"

check "SelectPart returns the part file's path" "('$dir/KZXA.ini',)" "$(call SelectPart "'KZXA'")"
check "the PLL's N counter comes from the part" "(5,)" "$(call GetPrgmBits "'NC'")"
check "GetPDFrequency returns text in kHz" "('10000',)" "$(call GetPDFrequency "'RF'")"
check "SetVCOFrequency returns nothing" "()" "$(call SetVCOFrequency "'RF'" 70.0)"
check "GetVCOFrequency reads it back" "(70.0,)" "$(call GetVCOFrequency "'RF'")"
check "the setter changed the counter" "(7,)" "$(call GetPrgmBits "'NC'")"
check "SetPrgmPins takes the pin, its state and whether to update" "()" "$(call SetPrgmPins "'Mute'" true false)"
check "GetPrgmPins reads the pin" "(true,)" "$(call GetPrgmPins "'Mute'")"
check "Part returns the part controller's path" "(objectpath '/Application/Part',)" "$(call Part)"
check "a run-time error comes back as a bus error" \
  "Error: GDBus.Error:Tunevane2x.Error.RunTime: Run-time error '5': Invalid procedure call or argument: no PLL 'IF'" \
  "$(call GetVCOFrequency "'IF'")"
check "the server keeps serving after an error" "(70.0,)" "$(call GetVCOFrequency "'RF'")"
# --- The part controller and its objects by name, at paths below /Application/Part ---------------
object() {  # path below /Application/Part, interface member, arguments...; prints the reply or the error
  timeout 20 gdbus call --session --dest Tunevane2x.Application --object-path "/Application/Part$1" \
    --method "$2" "${@:3}" 2>&1
}
check "a register's Value" "(<112.0>,)" "$(object /Registers/R0 Tunevane2x.Object.Get Value)"
check "Put sets a field's Value" "()" "$(object /PrgmBits/NC Tunevane2x.Object.Put Value "<@n 9>")"
check "Get reads the field's Value back" "(<9.0>,)" "$(object /PrgmBits/NC Tunevane2x.Object.Get Value)"
check "a PLL's VCOFrequency" "(<90.0>,)" "$(object /PLLs/RF Tunevane2x.Object.Get VCOFrequency)"
check "Invoke calls the part controller and returns its arguments" "(<''>, [<'R0'>])" \
  "$(object '' Tunevane2x.Object.Invoke LoadRegister "[<'R0'>]")"
check "a collection counts its items" "(2,)" "$(object /Registers Tunevane2x.Collection.Count)"
check "Item by key returns the item's escaped path" "(objectpath '/Application/Part/PLLs/RF',)" \
  "$(object /PLLs Tunevane2x.Collection.Item "<'rf'>")"
check "a key that is no path element comes escaped" "(objectpath '/Application/Part/PrgmPins/Line_20Out',)" \
  "$(object /PrgmPins Tunevane2x.Collection.Item "<'line out'>")"
check "the escaped path reaches the item" "(<'Line Out'>,)" "$(object /PrgmPins/Line_20Out Tunevane2x.Object.Get ID)"
check "Item by position" "(objectpath '/Application/Part/Registers/R1',)" \
  "$(object /Registers Tunevane2x.Collection.Item "<2>")"
check "an object member returns its path" "(<objectpath '/Application/Part'>,)" \
  "$(object /PLLs/RF Tunevane2x.Object.Get Part)"
check "an unknown member is a run-time error" \
  "Error: GDBus.Error:Tunevane2x.Error.RunTime: Run-time error '438': Object doesn't support this property or method: cRegister.Colour (read)" \
  "$(object /Registers/R0 Tunevane2x.Object.Get Colour)"
check "a collection tells its interfaces" yes \
  "$(timeout 20 gdbus introspect --session --dest Tunevane2x.Application --object-path /Application/Part/PLLs 2>&1 |
     grep -q 'interface Tunevane2x.Collection' && echo yes)"
check "the part controller's macro commands have a path" "(<objectpath '/Application/Part/MacroCmds'>,)" \
  "$(object '' Tunevane2x.Object.Get MacroCmds)"
check "the macro commands are an empty collection" "(0,)" "$(object /MacroCmds Tunevane2x.Collection.Count)"
check "a key the part lacks names no object" \
  "Error: GDBus.Error:org.freedesktop.DBus.Error.UnknownObject: No object at /Application/Part/Registers/R7" \
  "$(object /Registers/R7 Tunevane2x.Object.Get Value)"
# -------------------------------------------------------------------------------------------------

# --- Malformed calls: the bus refuses them and nothing changes ---------------------------------------
send() {  # path, interface.member, typed arguments...; prints the name of the error, if any
  timeout 20 dbus-send --session --print-reply --dest=Tunevane2x.Application "$@" 2>&1 | sed -n 's/^Error \([^:]*\):.*/\1/p'
}
unknown_method=org.freedesktop.DBus.Error.UnknownMethod
unknown_object=org.freedesktop.DBus.Error.UnknownObject
while read -r error path member args; do
  # shellcheck disable=SC2086  # the typed arguments split at the blanks
  check "$member $args at $path is refused" "$error" "$(send "$path" "$member" $args)"
done <<CALLS
$unknown_method /Application Tunevane2x._Application.GetVCOFrequency int32:5
$unknown_method /Application Tunevane2x._Application.SetVCOFrequency string:RF int32:80
$unknown_method /Application Tunevane2x._Application.SetVCOFrequency string:RF
$unknown_method /Application Tunevane2x._Application.SetPrgmPins string:Mute boolean:false
$unknown_method /Application Tunevane2x._Application.SetVCOFrequencies string:RF double:80
$unknown_object /Nowhere Tunevane2x._Application.SetVCOFrequency string:RF double:80
$unknown_method /Application/Part/PLLs/RF Tunevane2x.Object.Put string:VCOFrequency int32:80
$unknown_method /Application/Part/PLLs/RF Tunevane2x.Collection.Item variant:int32:1
$unknown_object /Application/Part/PLLs/IF Tunevane2x.Object.Put string:VCOFrequency variant:double:80
CALLS
check "the refused calls left the VCO frequency" "(90.0,)" "$(call GetVCOFrequency "'RF'")"
check "the refused calls left the pin" "(true,)" "$(call GetPrgmPins "'Mute'")"

# --- Introspection and the program's identifiers ------------------------------------------------
check "each member carries its dispatch identifier" '@Tunevane2x.DispId("0x60030005") GetVCOFrequency(in s sPLL,' \
  "$(timeout 20 gdbus introspect --session --dest Tunevane2x.Application --object-path /Application 2>&1 |
     grep -B1 'GetVCOFrequency(' | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')"
identifiers() {  # the identifiers the server on the bus publishes
  timeout 20 gdbus call --session --dest Tunevane2x.Application --object-path /Application \
    --method org.freedesktop.DBus.Properties.GetAll Tunevane2x._Application 2>&1
}
tunevnx_ids="({'ClassId': <'{1629F623-7796-4902-A742-B601EE526BBE}'>, \
'InterfaceId': <'{39DE6E79-0237-4D45-A21D-9BDA8C66685D}'>, 'TypeLibraryId': <'{23499BB3-B0E0-4E73-9B5C-54122BBF7160}'>},)"
check "the application object publishes its identifiers" "$tunevnx_ids" "$(identifiers)"

# --- A burst run replies when it ends; calls that arrive meanwhile are served ------------------------
running() { object '' Tunevane2x.Object.Get BurstRunning; }
run_burst() {  # RunBurstMode in the background, its reply to $dir/run; returns once the run is going
  (call RunBurstMode >"$dir/run") &
  runner=$!
  for _ in $(seq 100); do
    [ "$(running)" == "(<true>,)" ] && return
    sleep 0.05
  done
}
object '' Tunevane2x.Object.Invoke AddBurstCommand "[<'R0'>, <@n 0>]" >/dev/null
run_burst
check "another client is served during the run" "(90.0,)" "$(call GetVCOFrequency "'RF'")"
check "RunBurstMode has not replied while the list loops" "" "$(cat "$dir/run")"
check "another client's StopBurstMode" "()" "$(call StopBurstMode)"
wait "$runner"
check "RunBurstMode replies when the run ends" "()" "$(cat "$dir/run")"
check "the run is over" "(<false>,)" "$(running)"

# --- Generic tools walk the objects: each node lists its children and the interfaces it answers ---
check "busctl finds every object of the part" "/
/Application
/Application/Part
/Application/Part/BurstCmds
/Application/Part/BurstCmds/1
/Application/Part/MacroCmds
/Application/Part/PLLs
/Application/Part/PLLs/RF
/Application/Part/PrgmBits
/Application/Part/PrgmBits/NC
/Application/Part/PrgmBits/RC
/Application/Part/PrgmPins
/Application/Part/PrgmPins/Line_20Out
/Application/Part/PrgmPins/Mute
/Application/Part/Registers
/Application/Part/Registers/R0
/Application/Part/Registers/R1" \
  "$(timeout 20 busctl --address="$DBUS_SESSION_BUS_ADDRESS" tree --list Tunevane2x.Application 2>&1)"
check "gdbus walks down to the items" "node /Application/Part/PrgmPins/Line_20Out" \
  "$(timeout 20 gdbus introspect --session --dest Tunevane2x.Application --object-path /Application --recurse 2>&1 |
     grep -o 'node /Application/Part/PrgmPins/Line_20Out')"
interfaces() {  # path; the interfaces its introspection lists, one line
  timeout 20 gdbus introspect --session --xml --dest Tunevane2x.Application --object-path "$1" 2>&1 |
    sed -n 's/^ *<interface name="\([^"]*\)".*/\1/p' | sort | tr '\n' ' '
}
standard="org.freedesktop.DBus.Introspectable org.freedesktop.DBus.Peer org.freedesktop.DBus.Properties"
while read -r path wanted; do
  check "$path lists the interfaces it answers" "$wanted " "$(interfaces "$path")"
done <<PATHS
/Application Tunevane2x._Application org.freedesktop.DBus.Introspectable org.freedesktop.DBus.Peer org.freedesktop.DBus.Properties
/Application/Part Tunevane2x.Object $standard
/Application/Part/PLLs Tunevane2x.Collection Tunevane2x.Object $standard
/Application/Part/PLLs/RF Tunevane2x.Object $standard
/Application/Part/BurstCmds/1 Tunevane2x.Object $standard
PATHS
check "the identifiers never change" ".ClassId const .InterfaceId const .TypeLibraryId const" \
  "$(timeout 20 busctl --address="$DBUS_SESSION_BUS_ADDRESS" introspect Tunevane2x.Application /Application \
     Tunevane2x._Application 2>&1 | awk '$2 == "property" { print $1, $NF }' | tr '\n' ' ' | sed 's/ $//')"

run_burst
check "Release during a run leaves the window open" "(false,)" "$(call Release)"
wait "$runner"
check "the release stops the run" "()" "$(cat "$dir/run")"
check "the server stays with its window" yes "$(name_owned && echo yes)"
# A new holder creates the object again; its release closes the window.
kill "$holder"
hold
# -------------------------------------------------------------------------------------------------

check "Release closes the window" "(true,)" "$(call Release)"
ends "$pid"
check "the server ends after the release with code 0" 0 "$ended"
pid=
kill "$holder"

# A server on a bus of its own, holding the object for a client, ends when that bus goes away.
new_bus
"$dir/server" &
pid=$!
wait_for name_owned
hold
check "the object is created on the second bus" holding "$(cat "$dir/holder")"
kill "$(head -n 1 "$dir/daemon")"
ends "$pid"
check "the server ends with its bus" 0 "$ended"
pid=
kill "$holder"

# Each automation program publishes its own identifiers; reading them creates no object.
wanted_ids=("$tunevnx_ids" "({'ClassId': <'{7F424405-EF8D-4792-9308-9DA098479696}'>, \
'InterfaceId': <'{5B3B988B-9AD1-46E7-846E-1B980CAA1146}'>, 'TypeLibraryId': <'{FA19DE10-771F-45F8-8194-F4AA58861D1F}'>},)")
for i in "${!programs[@]}"; do
  new_bus
  "${programs[$i]}" &
  pid=$!
  wait_for name_owned
  check "$(basename "${programs[$i]}") publishes its identifiers" "${wanted_ids[$i]}" "$(identifiers)"
  kill "$pid"
  wait "$pid"
  pid=
  kill "$(head -n 1 "$dir/daemon")"
done

[ "$failures" -eq 0 ]
