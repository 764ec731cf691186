#!/usr/bin/env bash
# How a server the bus started comes to its end: a call made as it ends is answered, by it or by a
# server started anew, and a server whose first client never held the object ends once that client
# has left.
# Run inside a private bus: dbus-run-session -- bash bus_server_end_test.sh SERVER
set -u
failures=0
dir=$(mktemp -d)
trap 'for daemon in "$dir"/daemon "$dir"/*/daemon; do [ -s "$daemon" ] && kill "$(head -n 1 "$daemon")" 2>/dev/null; done
      rm -rf "$dir"' EXIT

. "$(dirname "$0")/bus_test_lib.sh"

export XDG_DATA_HOME=$dir/data
check "--regserver succeeds" 0 "$("$1" --regserver >/dev/null 2>&1; echo $?)"

# A client's one call starts the server, and the client leaves: the server lets the object go and
# ends. A second client calls 0 to 50 ms after the first has left, at every whole millisecond (some
# twice), while that server ends: by the name, or, every other try, as a proxy does, by the server's
# own name, looked up just before. Each try waits until the name is free again, so that the next
# starts a server.
new_bus
check "every call made as the server ends is answered" "60 answered" "$(/usr/bin/python3 - <<'EOF'
import os, time
import dbus

NAME, PATH, INTERFACE = "Tunevane2x.Application", "/Application", "Tunevane2x._Application"
address = os.environ["DBUS_SESSION_BUS_ADDRESS"]
watcher = dbus.bus.BusConnection(address)

def one_call(looked_up=False):
    client = dbus.bus.BusConnection(address)
    try:
        if looked_up:
            proxy = client.get_object(NAME, PATH)
            return str(bool(proxy.GetAutoReload(dbus_interface=INTERFACE, timeout=20)))
        return str(bool(client.call_blocking(NAME, PATH, INTERFACE, "GetAutoReload", "", [], timeout=20)))
    except dbus.exceptions.DBusException as error:
        return f"{error.get_dbus_name()}: {error.get_dbus_message()}"
    finally:
        client.close()

answered = 0
for attempt in range(60):
    first = one_call()
    time.sleep((attempt * 23 % 51) / 1000)
    second = one_call(looked_up=attempt % 2 == 1)
    if first == second == "True":
        answered += 1
    else:
        print(f"{attempt * 23 % 51} ms after: {first} / {second}")
    for _ in range(1000):
        if not watcher.name_has_owner(NAME):
            break
        time.sleep(0.01)
print(answered, "answered")
EOF
)"

# Started for a first call that holds nothing: a look at its interfaces, a ping, one of its
# identifiers, or a release of an object nobody holds. Each client leaves after its call. The cases
# run side by side, each on a bus of its own.
first_calls=(
  "busctl --user introspect Tunevane2x.Application /Application"
  "gdbus call --session --dest Tunevane2x.Application --object-path /Application --method org.freedesktop.DBus.Peer.Ping"
  "gdbus call --session --dest Tunevane2x.Application --object-path /Application --method org.freedesktop.DBus.Properties.Get Tunevane2x._Application ClassId"
  "gdbus call --session --dest Tunevane2x.Application --object-path /Application --method Tunevane2x._Application.Release"
)
first_call_ends() {  # first call; prints the checks
  # An answer can only come from a server the bus started for the call.
  # shellcheck disable=SC2086  # the call splits at the blanks into its words
  timeout 20 $1 >"$dir/answer" 2>&1
  check "a server started for it answered: $1" 0 "$?"
  wait_for eval '! name_owned'
  check "the server started for it ends once it has left: $1" ended "$(name_owned || echo ended)"
  # The bus daemon starts its servers as children of its own.
  local daemon
  daemon=$(head -n 1 "$dir/daemon")
  wait_for eval "! pgrep -P $daemon >/dev/null"
  check "its process is gone: $1" gone "$(pgrep -P "$daemon" >/dev/null || echo gone)"
}
# A client that has the bus start the server and looks at the object (a Python proxy does both as
# it is made) and makes its first call only seconds later is served by that server, which it reaches
# by its unique name; once the client has left, the server ends.
late_first_call() {
  check "a client that looked first is served seconds later" True "$(timeout 20 /usr/bin/python3 - <<'EOF'
import time
import dbus

proxy = dbus.SessionBus().get_object("Tunevane2x.Application", "/Application")
time.sleep(3)
print(bool(proxy.GetAutoReload(dbus_interface="Tunevane2x._Application")), flush=True)
EOF
)"
  wait_for eval '! name_owned'
  check "the server ends once the client that looked first has left" ended "$(name_owned || echo ended)"
}
cases=$dir
for k in "${!first_calls[@]}"; do
  (dir=$cases/$k && mkdir "$dir" && new_bus && first_call_ends "${first_calls[$k]}") >"$cases/$k.out" 2>&1 &
done
(dir=$cases/late && mkdir "$dir" && new_bus && late_first_call) >"$cases/late.out" 2>&1 &
wait
for k in "${!first_calls[@]}" late; do
  grep -E '^(ok|FAILED):' "$cases/$k.out"
  failures=$((failures + $(grep -c '^FAILED:' "$cases/$k.out")))
done

[ "$failures" -eq 0 ]
