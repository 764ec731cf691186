#!/usr/bin/env bash
# Generic clients (gdbus, dbus-send, busctl, python3-dbus) on the objects below /Application/Part:
# every argument the bus can carry gets a reply and the server lives on, a walk of the introspection
# data reaches every listed node once and every interface listed there answers, and a client that
# leaves before its call is served lets go of the object as any leaving holder does.
# Run inside a private bus: dbus-run-session -- bash bus_generic_test.sh SERVER
set -u
failures=0
. "$(dirname "$0")/bus_test_lib.sh"
temporary_folder

# The server looks for part files in its own folder, so a copy of it runs beside the part.
cp "$1" "$dir/server"
small_part "$dir/KZXG.ini" 8

object() {  # path below /Application/Part, interface member, arguments...; prints the reply or the error
  timeout 20 gdbus call --session --dest Tunevane2x.Application --object-path "/Application/Part$1" \
    --method "$2" "${@:3}" 2>&1
}
runtime_error() {  # number, text
  echo "Error: GDBus.Error:Tunevane2x.Error.RunTime: Run-time error '$1': $2"
}
start_server() {  # starts the server copy; pid in pid
  "$dir/server" &
  pid=$!
  wait_for name_owned
}
alive() { kill -0 "$pid" 2>/dev/null && name_owned && echo alive; }

start_server
hold
call SelectPart "'KZXG'" >/dev/null

# --- Arguments of every type: arrays of numbers, texts or Booleans where a member takes an array ---
strings() { object /PrgmBits/NC Tunevane2x.Object.Invoke GetStringArray "[<@as []>]" | sed 's/^(<int16 -\?[0-9]*>, //'; }
while IFS='|' read -r argument wanted; do
  object /PrgmBits/NC Tunevane2x.Object.Invoke SetStringArray "[$argument]" >"$dir/reply"
  check "an array argument $argument is taken" "$wanted" "$(strings)"
done <<'EOF'
<@ad [1.0, 2.5]>|[<[<'1'>, <'2.5'>]>])
<@ai [1, -2]>|[<[<'1'>, <'-2'>]>])
<@ab [true, false]>|[<[<'True'>, <'False'>]>])
<@as ['a', 'b c']>|[<[<'a'>, <'b c'>]>])
<@ay [65]>|[<[<'65'>]>])
<@au [7]>|[<[<'7'>]>])
<@ad []>|[<@av []>])
<@av [<1.5>, <'x'>]>|[<[<'1.5'>, <'x'>]>])
<<@ad [3.0]>>|[<[<'3'>]>])
EOF
# Anything else is the type-mismatch error, where an array is taken and where a number is.
mismatch=$(runtime_error 13 "Type mismatch")
while IFS='|' read -r path member argument; do
  check "$member $argument at $path is a type mismatch" "$mismatch" \
    "$(object "$path" "Tunevane2x.Object.$member" "${argument%% *}" "${argument#* }")"
done <<'EOF'
/PrgmBits/NC|Invoke|SetStringArray [<(1, 2)>]
/PrgmBits/NC|Invoke|SetStringArray [<@a{sv} {}>]
/PrgmBits/NC|Invoke|SetStringArray [<@a{sv} {'k': <1>}>]
/PrgmBits/NC|Invoke|SetStringArray [<@a(ii) [(1, 2)]>]
/PrgmBits/NC|Invoke|SetStringArray [<@aad [[1.0]]>]
/PrgmBits/NC|Invoke|SetStringArray [<@ag ['s']>]
/Registers/R0|Put|Value <@ad [1.0]>
/Registers/R0|Put|Value <@ai [1]>
/Registers/R0|Put|Value <@ab [true]>
/Registers/R0|Put|Value <(1, 2)>
/Registers/R0|Put|Value <@a{sv} {}>
EOF
check "the refused arrays left the field's strings" "[<[<'3'>]>])" "$(strings)"
check "an array put to a collection is answered" \
  "$(runtime_error 438 "Object doesn't support this property or method: Collection.X (write)")" \
  "$(object /Registers Tunevane2x.Object.Put X "<@ad [1.0]>")"
# Python's natural array, a list of floats, as an argument of Invoke and as a value to Put.
/usr/bin/python3 - >"$dir/python" 2>&1 <<'EOF'
import dbus
field = dbus.Interface(dbus.SessionBus().get_object("Tunevane2x.Application", "/Application/Part/PrgmBits/NC"),
                       "Tunevane2x.Object")
field.Invoke("SetStringArray", [dbus.Array([1.0, 2.0])])
print(list(map(str, field.Invoke("GetStringArray", [dbus.Array([], signature="s")])[1][0])))
try:
    field.Put("Value", dbus.Array([1.0, 2.0]))
except dbus.exceptions.DBusException as error:
    print(error.get_dbus_message())
EOF
check "python's arrays are taken or refused" "['1', '2']
Run-time error '13': Type mismatch" "$(cat "$dir/python")"
check "the server lives on after every argument" alive "$(alive)"
check "and serves on" "(<80.0>,)" "$(object /Registers/R0 Tunevane2x.Object.Get Value)"

# --- A generic walk of the introspection data: every listed node answers, each is listed once ---
nodes() {  # the paths below /Application/Part, one a line
  printf '%s\n' /Application/Part /Application/Part/BurstCmds /Application/Part/BurstCmds/1 \
    /Application/Part/MacroCmds /Application/Part/PLLs /Application/Part/PLLs/RF /Application/Part/PrgmBits \
    /Application/Part/PrgmBits/NC /Application/Part/PrgmBits/RC "$@"
}
object '' Tunevane2x.Object.Invoke AddBurstCommand "[<'R0'>, <@n 0>]" >/dev/null
# Sorted as busctl sorts.
walk() { /usr/bin/python3 "$(dirname "$0")/bus_walk.py" 2>&1 | LC_ALL=C sort; }
# The field's two texts leave its value of 5 without a text: its Text and Value do not read now, nor
# do the PLL's frequencies, which the walk finds left out of GetAll.
walk >"$dir/walk"
check "the walk reaches every object of the part" "$(nodes /Application/Part/PrgmPins \
  /Application/Part/PrgmPins/Line_20Out /Application/Part/PrgmPins/Mute /Application/Part/Registers \
  /Application/Part/Registers/R0 /Application/Part/Registers/R1)" "$(grep -v '^PROBLEM' "$dir/walk")"
check "every node answers every interface it lists" "" "$(grep '^PROBLEM' "$dir/walk")"

object /PrgmBits/NC Tunevane2x.Object.Invoke SetStringArray "[<@as ['']>]" >/dev/null
check "a field with no texts reads its value again" "(<5.0>,)" "$(object /PrgmBits/NC Tunevane2x.Object.Get Value)"

# Registers and a field without a name, and IDs changed after the items were added: R0 now carries
# R1's ID, and R1 another one. The collections still find them by the names they were added under.
object '' Tunevane2x.Object.Invoke AddRegister "[<''>, <0>, <3.0>, <false>, <''>]" >/dev/null
object '' Tunevane2x.Object.Invoke AddRegister "[<''>, <0>, <4.0>, <false>, <''>]" >/dev/null
object '' Tunevane2x.Object.Invoke AddProgramBit "[<''>, <'R0'>, <@n 0>, <@n 1>, <false>]" >/dev/null
object /Registers/R1 Tunevane2x.Object.Put ID "<'X'>" >/dev/null
object /Registers/R0 Tunevane2x.Object.Put ID "<'R1'>" >/dev/null
walk >"$dir/walk"
after=$(nodes /Application/Part/PrgmBits/_p3 /Application/Part/PrgmPins /Application/Part/PrgmPins/Line_20Out \
  /Application/Part/PrgmPins/Mute /Application/Part/Registers /Application/Part/Registers/R0 \
  /Application/Part/Registers/R1 /Application/Part/Registers/_p3 /Application/Part/Registers/_p4)
check "unnamed items and changed IDs: each object listed once" "$after" "$(grep -v '^PROBLEM' "$dir/walk")"
check "and every node answers every interface it lists" "" "$(grep '^PROBLEM' "$dir/walk")"
check "a register keeps the path of its key" "(<'R1'>,)" "$(object /Registers/R0 Tunevane2x.Object.Get ID)"
check "an unnamed register has the path of its position" "(<3.0>,)" \
  "$(object /Registers/_p3 Tunevane2x.Object.Get Value)"
check "Item finds it there" "(objectpath '/Application/Part/Registers/_p4',)" \
  "$(object /Registers Tunevane2x.Collection.Item "<4>")"
check "a named item has no path of its position" \
  "Error: GDBus.Error:org.freedesktop.DBus.Error.UnknownObject: No object at /Application/Part/Registers/_p1" \
  "$(object /Registers/_p1 Tunevane2x.Object.Get Value)"
# The generic tools' own walks.
check "busctl lists the same nodes" "$(printf '/\n/Application\n'; echo "$after")" \
  "$(timeout 20 busctl --address="$DBUS_SESSION_BUS_ADDRESS" tree --list Tunevane2x.Application 2>&1)"
timeout 20 gdbus introspect --session --dest Tunevane2x.Application --object-path /Application/Part --recurse \
  >"$dir/gdbus" 2>&1
check "gdbus introspect lists the same nodes" "$after" "$(sed -n 's/^ *node \(.*\) {$/\1/p' "$dir/gdbus" | LC_ALL=C sort)"
check "and reads the properties with their types" \
  "readwrite d Value = 3.0; readwrite s ID = ''; readonly s RegisterString = '00000011';" \
  "$(sed -n '/node \/Application\/Part\/Registers\/_p3 {/,/^ *};/p' "$dir/gdbus" |
     grep -E 'd Value|s ID|RegisterString' | sed 's/^ *//' | tr '\n' ' ' | sed 's/ $//')"

# --- The standard property calls: values and errors of Get and Put ------------------------------
properties() {  # path, member, arguments...
  object "$1" "org.freedesktop.DBus.Properties.$2" "${@:3}"
}
check "Get reads a property" "(<50.0>,)" "$(properties /PLLs/RF Get Tunevane2x.Object VCOFrequency)"
check "Set writes it" "()" "$(properties /PLLs/RF Set Tunevane2x.Object VCOFrequency "<70.0>")"
check "Tunevane2x.Object.Get reads what Set wrote" "(<70.0>,)" "$(object /PLLs/RF Tunevane2x.Object.Get VCOFrequency)"
check "the empty interface name is Tunevane2x.Object" "(<7.0>,)" "$(properties /PrgmBits/NC Get '' Value)"
check "Set converts as Put" "$mismatch" "$(properties /PrgmBits/NC Set Tunevane2x.Object Value "<'many'>")"
check "a read-only property refuses Set" \
  "$(runtime_error 438 "Object doesn't support this property or method: cRegister.RegisterString (write)")" \
  "$(properties /Registers/R0 Set Tunevane2x.Object RegisterString "<'1'>")"
check "a collection's interface has no properties" "(@a{sv} {},)" \
  "$(properties /Registers GetAll Tunevane2x.Collection)"
check "an interface the node lacks" \
  "Error: GDBus.Error:org.freedesktop.DBus.Error.UnknownInterface: No interface Tunevane2x.Collection at /Application/Part/PLLs/RF" \
  "$(properties /PLLs/RF GetAll Tunevane2x.Collection)"
check "a property on a node that names nothing" \
  "Error: GDBus.Error:org.freedesktop.DBus.Error.UnknownObject: No object at /Application/Part/PLLs/IF" \
  "$(properties /PLLs/IF Get Tunevane2x.Object ID)"
check "the server lives on after the walks" alive "$(alive)"

check "Release closes the window" "(true,)" "$(call Release)"
ends "$pid"
check "the server ends after the release" 0 "$ended"
pid=
kill "$holder"
holder=

# --- A client that wants no reply and leaves at once holds the object no longer than it is there ---
unique_names() {  # how many clients are on the bus, the one asking among them
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.ListNames | grep -o "':[0-9.]*'" | wc -l
}
no_reply() {  # path, interface.member, typed arguments...; the server reads the call after its sender has left
  local before
  before=$(unique_names)
  kill -STOP "$pid"
  dbus-send --session --type=method_call --dest=Tunevane2x.Application "$@"
  wait_for eval "[ \"\$(unique_names)\" -le $before ]"
  kill -CONT "$pid"
}
stop_server() {  # ends a server that has not ended by itself
  [ "$ended" == running ] && kill "$pid" && wait "$pid"
  pid=
}
while read -r path member args; do
  start_server
  # shellcheck disable=SC2086  # the typed arguments split at the blanks
  no_reply "$path" "$member" $args
  ends "$pid"
  check "after $member from a client that has gone the server ends" 0 "$ended"
  stop_server
done <<'CALLS'
/Application Tunevane2x._Application.GetAutoReload
/Application/Part Tunevane2x.Object.Get string:ID
CALLS
# Beside a holder that stays, the one that has gone keeps nothing: the holder's leaving ends it.
start_server
hold
no_reply /Application Tunevane2x._Application.GetAutoReload
# Answered after the call sent before it.
call GetSaveSettings >/dev/null
check "the holder keeps the server" alive "$(alive)"
kill "$holder"
holder=
ends "$pid"
check "then the holder's leaving ends it" 0 "$ended"
stop_server

[ "$failures" -eq 0 ]
