#!/usr/bin/env bash
# What clients write and read by name, through real clients: names that are no UTF-8 come back as
# they were read.
# Run inside a private bus: dbus-run-session -- bash bus_values_test.sh SERVER EXAMPLES FIXTURES
# SERVER records the port and serves /Test (tests/automation/bus/BusRecordingServer.cpp).
set -u
server=$1
examples=$2
fixtures=$3
failures=0
dir=$(mktemp -d)
pid=
holder=
trap '[ -n "$holder" ] && kill "$holder" 2>/dev/null; [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$dir"' EXIT

# The server looks for part files in its own folder, so a copy of it runs beside the parts.
cp "$server" "$dir/server"
cp "$fixtures/KZXLATIN.ini" "$dir/"
. "$(dirname "$0")/bus_test_lib.sh"

object() {  # path below /Application/Part, interface member, arguments...; prints the reply or the error
  timeout 20 gdbus call --session --dest Tunevane2x.Application --object-path "/Application/Part$1" \
    --method "$2" "${@:3}" 2>&1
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

# --- Names that are no UTF-8 come back as they were read ----------------------------------------
start_server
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
