#!/usr/bin/env bash
# What clients write and read by name, through real clients: a value the part file could not load
# back is refused, so the part selects again after the window has saved it; a generic look at a
# register leaves its pending change for the next change load; names that are no UTF-8 come back
# as they were read.
# Run inside a private bus: dbus-run-session -- bash bus_values_test.sh SERVER EXAMPLES FIXTURES
# SERVER records the port and serves /Test (tests/automation/bus/BusRecordingServer.cpp).
set -u
server=$1
examples=$2
fixtures=$3
failures=0
. "$(dirname "$0")/bus_test_lib.sh"
temporary_folder

# The server looks for part files in its own folder, so a copy of it runs beside the parts.
cp "$server" "$dir/server"
cp "$examples/KZX1015.ini" "$fixtures/KZXLATIN.ini" "$dir/"
small_part "$dir/KZXV.ini" 8

object() {  # path below /Application/Part, interface member, arguments...; prints the reply or the error
  timeout 20 gdbus call --session --dest Tunevane2x.Application --object-path "/Application/Part$1" \
    --method "$2" "${@:3}" 2>&1
}
written() {  # the port writes since the last look, as the test object reports them
  timeout 20 gdbus call --session --dest Tunevane2x.Application --object-path /Test \
    --method Tunevane2x.Test.PortWrites 2>&1 | sed -e "s/^('//" -e "s/',)$//"
}
start_server() {  # starts the server copy and a client that holds the object (pid in holder)
  "$dir/server" &
  pid=$!
  wait_for name_owned
  hold
}
stop_server() {  # releases the object; the server ends
  call Release >/dev/null
  ends "$pid"
  check "the server ends after the release" 0 "$ended"
  pid=
  kill "$holder"
  holder=
}
runtime_error() {  # number, text
  echo "Error: GDBus.Error:Tunevane2x.Error.RunTime: Run-time error '$1': $2"
}
refused() {  # register, value
  runtime_error 380 "Invalid property value: register '$1' cannot take Value = $2, which is no whole number from 0 up below 2^53: its part file could not load it back"
}

# --- Values the part file could not load back are refused; what is saved selects again ----------
start_server
check "the part is selected" "('$dir/KZX1015.ini',)" "$(call SelectPart "'KZX1015'")"
check "the window saves the device settings" "(true,)" "$(call GetSaveSettings)"
while IFS='|' read -r path member value wanted; do
  check "Put $member $value at $path is refused" "$wanted" "$(object "$path" Tunevane2x.Object.Put "$member" "$value")"
  check "and so is Properties.Set" "$wanted" \
    "$(object "$path" org.freedesktop.DBus.Properties.Set Tunevane2x.Object "$member" "$value")"
done <<EOF
/Registers/RLATCH|Value|<-1.0>|$(refused RLATCH -1)
/Registers/NLATCH|Value|<2.5>|$(refused NLATCH 2.5)
/Registers/FUNC|Value|<'&HFFFF'>|$(refused FUNC -1)
/Registers/INIT|Value|<9007199254740992.0>|$(refused INIT 9.00719925474099E+15)
/PLLs/Synthesizer|XtalFrequency|<nan>|$(runtime_error 6 Overflow)
EOF
check "the refused values changed nothing" "(<1048776.0>,) (<18301.0>,) (<12812434.0>,) (<12812435.0>,) (<10.0>,)" \
  "$(for r in RLATCH NLATCH FUNC INIT; do object "/Registers/$r" Tunevane2x.Object.Get Value; done | tr '\n' ' '
     object /PLLs/Synthesizer Tunevane2x.Object.Get XtalFrequency)"
check "a whole number from 0 up is taken" "()" "$(object /Registers/NLATCH Tunevane2x.Object.Put Value "<18305.0>")"
check "a crystal is taken" "()" "$(object /PLLs/Synthesizer Tunevane2x.Object.Put XtalFrequency "<20.0>")"
check "the part selects again after the window saved it" "('$dir/KZX1015.ini',)" "$(call SelectPart "'KZX1015'")"
check "with the values taken" "(<18305.0>,)" "$(object /Registers/NLATCH Tunevane2x.Object.Get Value)"
object /Registers/RLATCH Tunevane2x.Object.Put Value "<1048780.0>" >/dev/null
stop_server
check "the part file holds what was saved" "VALUE00=1048780 VALUE01=18305 VALUE02=12812434 VALUE03=12812435" \
  "$(sed -n '/^\[REGISTERS\]/,/^\[/s/^\(VALUE[0-9]*=.*\)\r\?$/\1/p' "$dir/KZX1015.ini" | tr '\n' ' ' | sed 's/ $//')"
start_server
check "a new session selects the saved part" "('$dir/KZX1015.ini',)" "$(call SelectPart "'KZX1015'")"
check "with the value the last one left" "(<1048780.0>,)" "$(object /Registers/RLATCH Tunevane2x.Object.Get Value)"
stop_server

# --- A generic look at a register leaves its change for the next change load --------------------
start_server
call SelectPart "'KZXV'" >/dev/null
# The set-up marks every register changed; this load sends them and clears the marks.
object '' Tunevane2x.Object.Invoke LoadChanges "@av []" >/dev/null
written >/dev/null
changed_r0=$(load 01100000 0)
# Each look, and what it shows of R0's change.
while IFS='|' read -r look shows; do
  object /Registers/R0 Tunevane2x.Object.Put Value "<96.0>" >/dev/null
  case $look in
    nothing) echo none ;;
    GetAll) object /Registers/R0 org.freedesktop.DBus.Properties.GetAll Tunevane2x.Object ;;
    "Properties.Get Change") object /Registers/R0 org.freedesktop.DBus.Properties.Get Tunevane2x.Object Change ;;
    "busctl introspect")
      timeout 20 busctl --address="$DBUS_SESSION_BUS_ADDRESS" introspect Tunevane2x.Application \
        /Application/Part/Registers/R0 ;;
    "gdbus introspect --recurse")
      timeout 20 gdbus introspect --session --dest Tunevane2x.Application --object-path /Application --recurse ;;
  esac >"$dir/look" 2>&1
  check "a look by $look shows the change" yes "$(grep -qE "$shows" "$dir/look" && echo yes)"
  object '' Tunevane2x.Object.Invoke LoadChanges "@av []" >/dev/null
  check "after a look by $look the change load sends R0" "$changed_r0" "$(written)"
done <<'EOF'
nothing|none
GetAll|'Change': <true>
Properties.Get Change|^\(<true>,\)$
busctl introspect|^\.Change +property +b +true
gdbus introspect --recurse|b Change = true;
EOF
check "Properties.Get reads the change" "(<true>,)" \
  "$(object /Registers/R0 Tunevane2x.Object.Put Value "<96.0>" >/dev/null
     object /Registers/R0 org.freedesktop.DBus.Properties.Get Tunevane2x.Object Change)"
check "Tunevane2x.Object.Get reads it as the register does" "(<true>,) (<false>,)" \
  "$(object /Registers/R0 Tunevane2x.Object.Get Change | tr '\n' ' '
     object /Registers/R0 Tunevane2x.Object.Get Change)"
object '' Tunevane2x.Object.Invoke LoadChanges "@av []" >/dev/null
check "and so the change load sends nothing" "" "$(written)"

# --- Names that are no UTF-8 come back as they were read ----------------------------------------
call SelectPart "'KZXLATIN'" >/dev/null
/usr/bin/python3 - >"$dir/names" 2>&1 <<'EOF'
import dbus

bus = dbus.SessionBus()
def node(path, interface):
    return dbus.Interface(bus.get_object("Tunevane2x.Application", path), interface)
application = node("/Application", "Tunevane2x._Application")
for collection, element in (("Registers", "R_e9f"), ("Registers", "R_c3_a9f"), ("PrgmBits", "N_e9"),
                            ("PrgmBits", "D_c3_a9")):
    path = f"/Application/Part/{collection}/{element}"
    name = node(path, "Tunevane2x.Object").Get("ID")
    found = node(f"/Application/Part/{collection}", "Tunevane2x.Collection").Item(name)
    print(element, ascii(str(name)), "found at its path" if found == path else f"found at {found}")
for element in ("N_e9", "D_c3_a9"):
    field = node(f"/Application/Part/PrgmBits/{element}", "Tunevane2x.Object")
    field.Put("Register", field.Get("Register"))
    print(element, "in", ascii(str(field.Get("Register"))), "reads", field.Get("Value"),
          "by name", application.GetPrgmBitValue(field.Get("ID")))
EOF
check "each name finds its item, and a field's register written back stays" "R_e9f 'R\uefe9f' found at its path
R_c3_a9f 'R\xe9f' found at its path
N_e9 'N\uefe9' found at its path
D_c3_a9 'D\xe9' found at its path
N_e9 in 'R\uefe9f' reads 5.0 by name 5
D_c3_a9 in 'R\xe9f' reads 3.0 by name 3" "$(cat "$dir/names")"
stop_server

[ "$failures" -eq 0 ]
