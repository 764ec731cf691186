# What the bus test scripts share: checks, calls to /Application, waiting for the server, a client
# that holds the application object, a small part, and the bytes a register load writes. Sourced;
# the script sets failures, and dir (its temporary folder), itself or through temporary_folder.

temporary_folder() {  # sets dir to a folder of its own, removed when the script ends, as are the
                      # server (pid) and the holding client (holder) the script started
  dir=$(mktemp -d)
  pid=
  holder=
  trap '[ -n "$holder" ] && kill "$holder" 2>/dev/null; [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$dir"' EXIT
}
check() {  # name, wanted output, actual output
  if [ "$3" == "$2" ]; then
    echo "ok: $1"
  else
    echo "FAILED: $1: got [$3], wanted [$2]"
    failures=$((failures + 1))
  fi
}
call() {  # member, arguments...; prints the reply or the error
  timeout 20 gdbus call --session --dest Tunevane2x.Application --object-path /Application \
    --method "Tunevane2x._Application.$1" "${@:2}" 2>&1
}
name_owned() {
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner Tunevane2x.Application 2>/dev/null | grep -q true
}
server_pid() {  # prints the process id of the name's owner
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetConnectionUnixProcessID Tunevane2x.Application 2>/dev/null |
    sed 's/.* \([0-9]*\),)/\1/'
}
wait_for() {  # command...; waits up to 10 s for it to succeed
  for _ in $(seq 100); do
    "$@" && return
    sleep 0.1
  done
}
new_bus() {  # starts a bus of its own, ending the one started before, and makes it the session bus
  [ -s "$dir/daemon" ] && kill "$(head -n 1 "$dir/daemon")" 2>/dev/null
  dbus-daemon --session --fork --print-address=5 --print-pid=6 5>"$dir/address" 6>"$dir/daemon"
  export DBUS_SESSION_BUS_ADDRESS
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$dir/address")
}
# A client holds the object from its first call until Release or until it leaves the bus.
hold() {  # [path interface member [signature arguments...]]; starts a client whose first call,
          # GetAutoReload on /Application unless named, creates or holds the object, and that stays
          # on the bus; sets holder to its pid
  # Emptied before the client starts: the started process opens the file later, and until then a
  # former holder's "holding" would be taken for this one's.
  : >"$dir/holder"
  /usr/bin/python3 -c '
import dbus, sys, time
dbus.SessionBus().call_blocking("Tunevane2x.Application", sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4],
                                sys.argv[5:])
print("holding", flush=True)
time.sleep(120)' "${1:-/Application}" "${2:-Tunevane2x._Application}" "${3:-GetAutoReload}" "${4:-}" "${@:5}" \
    >"$dir/holder" 2>&1 &
  holder=$!
  wait_for grep -q holding "$dir/holder"
}
# Registers R0 and R1 holding the N and R counters NC and RC of the PLL RF in their upper four bits,
# and the pins Mute and "Line Out".
small_part() {  # file, register length
  printf '[SETUP]\nREGISTER_LENGTH=%s\n' "$2" >"$1"
  cat >>"$1" <<'EOF'
[PINS]
COUNT=2
NAME00=Mute
LOCATION00=5
NAME01=Line Out
LOCATION01=6
[REGISTERS]
COUNT=2
NAME00=R0
MASK00=0
VALUE00=80
NAME01=R1
MASK01=0
VALUE01=16
[BITS]
COUNT=2
REG00=R0
NAME00=NC
POS00=4
LEN00=4
REG01=R1
NAME01=RC
POS01=4
LEN01=4
[PLLS]
COUNT=1
NAME00=RF
N00=NC
R00=RC
EOF
}
# What a register load writes, in plain framing with clock 1, data 2 and latch enable 4: for each
# bit, most significant first, the data line and then data and clock; then nothing, the latch
# enable pulse and nothing. Every word carries the pin word; a word goes out as its low byte to the
# data register (&H378) and its high nibble, 0 here, Xor &HB to the control register (&H37A).
bytes() {  # words...
  local out=()
  for w; do out+=("$(printf '378:%02X 37A:0B' "$w")"); done
  echo "${out[*]}"
}
load() {  # the register's bits, the pin word
  local bits=$1 pins=$2 words=() d
  for ((i = 0; i < ${#bits}; i++)); do
    d=$((${bits:i:1} * 2 | pins))
    words+=("$d" $((d | 1)))
  done
  bytes "${words[@]}" "$pins" $((4 | pins)) "$pins"
}
loads() {  # bits pins, bits pins, ...; the loads one after another
  local out=()
  while [ $# -gt 0 ]; do
    out+=("$(load "$1" "$2")")
    shift 2
  done
  echo "${out[*]}"
}
ends() {  # pid; sets ended to the exit code once the process has ended, to "running" if it does not
  wait_for eval "! kill -0 $1 2>/dev/null"
  ended=running
  kill -0 "$1" 2>/dev/null || { wait "$1"; ended=$?; }
}
