#!/usr/bin/env bash
# Registration and activation: the server registered from a folder whose name holds blanks, quotes,
# a backslash and a dollar sign is started by the bus on a client's first call, on /Application or
# by name below it, and ends once that client has left. A path no service file can hold is refused.
# Run inside a private bus: dbus-run-session -- bash bus_activation_test.sh SERVER
set -u
failures=0
dir=$(mktemp -d)
trap '[ -s "$dir/daemon" ] && kill "$(head -n 1 "$dir/daemon")" 2>/dev/null; rm -rf "$dir"' EXIT

. "$(dirname "$0")/bus_test_lib.sh"

folder="$dir/it's \"the\" \\ \$HOME \`id\` folder"
mkdir -p "$folder"
cp "$1" "$folder/server"
export XDG_DATA_HOME=$dir/data
service=$XDG_DATA_HOME/dbus-1/services/Tunevane2x.Application.service
check "--regserver succeeds" 0 "$("$folder/server" --regserver >/dev/null 2>&1; echo $?)"

connected() {  # pid; succeeds while a connection of that process is on the bus
  busctl --user list --unique --no-legend --no-pager 2>/dev/null |
    awk -v pid="$1" '$2 == pid {found = 1} END {exit !found}'
}
ended_after_client() {  # prints "ended" once the server has left the bus
  wait_for eval '! name_owned'
  name_owned || echo ended
}

# The bus re-reads its service folders when it starts, so each case gets a bus of its own.
# A client that stays on the bus after its ping keeps the server that was started for it.
new_bus
hold /Application org.freedesktop.DBus.Peer Ping
check "a call to the name starts the server" holding "$(cat "$dir/holder")"
check "the bus started the registered program" "$folder/server" "$(readlink "/proc/$(server_pid)/exe")"
check "a one-shot client creates the object" "(true,)" "$(call GetAutoReload)"
check "the server ends once that client has left" ended "$(ended_after_client)"
kill "$holder"

# A first call by name creates the object as well: the window loads, which sets the register length
# that holds until a part is set up, and the client holds the object until it leaves.
new_bus
check "a first call by name starts the server and creates the object" "(<int16 20>,)" \
  "$(timeout 20 gdbus call --session --dest Tunevane2x.Application --object-path /Application/Part \
     --method Tunevane2x.Object.Get RegisterLength 2>&1)"
check "the server ends once the by-name client has left" ended "$(ended_after_client)"

# A by-name client holds the object beside the one that created it, whether it calls a collection
# or only reads a property through the standard interface: the object stays until both have left.
by_name_holders=(
  "/Application/Part/Registers Tunevane2x.Collection Count"
  "/Application/Part org.freedesktop.DBus.Properties Get ss Tunevane2x.Object RegisterLength"
)
for by_name in "${by_name_holders[@]}"; do
  new_bus
  hold
  first=$holder
  # shellcheck disable=SC2086  # the case splits at the blanks into path, interface, member and arguments
  hold $by_name
  server=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetNameOwner Tunevane2x.Application | sed "s/('\(.*\)',)/\1/")
  kill "$first"
  wait "$first" 2>/dev/null
  # Once the bus has dropped the first holder, it has told the server so before it passes on any
  # later call, and the server takes calls and the bus's news in order. A server that let the object
  # go on that news would end before a second call in turn (the first may already wait in its
  # queue). The calls read a property, which holds nothing, by the server's unique name, so the bus
  # starts no other.
  wait_for eval '! connected "$first"'
  check "the first holder has left the bus ($by_name)" left "$(connected "$first" || echo left)"
  for turn in first second; do
    check "the server answers a $turn call after the first holder has left ($by_name)" \
      "(<'{1629F623-7796-4902-A742-B601EE526BBE}'>,)" \
      "$(timeout 20 gdbus call --session --dest "$server" --object-path /Application \
         --method org.freedesktop.DBus.Properties.Get Tunevane2x._Application ClassId 2>&1)"
  done
  check "the by-name client keeps the object after the first holder has left ($by_name)" yes \
    "$(name_owned && echo yes)"
  kill "$holder"
  check "the server ends once the by-name client has left too ($by_name)" ended "$(ended_after_client)"
done

"$folder/server" --unregserver
check "--unregserver removes the service file" absent "$([ -e "$service" ] || echo absent)"

# A line break in the folder's name would end the Exec line: refused, and nothing is written.
broken="$dir/two
lines"
mkdir -p "$broken"
cp "$1" "$broken/server"
"$broken/server" --regserver 2>"$dir/refusal"
check "--regserver from a folder with a line break fails" 1 "$?"
check "the refusal names the service file" yes "$(grep -qF "$service" "$dir/refusal" && echo yes)"
check "the refusal says why" yes "$(grep -q 'cannot hold a line break' "$dir/refusal" && echo yes)"
check "no service file is written" absent "$([ -e "$service" ] || echo absent)"

[ "$failures" -eq 0 ]
