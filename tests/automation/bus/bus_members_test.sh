#!/usr/bin/env bash
# Every member of /Application, called by a real client (gdbus) on a small part, with the bytes each
# load puts on the port; then the example client of examples/ against a fresh server.
# Run inside a private bus: dbus-run-session -- bash bus_members_test.sh SERVER EXAMPLES
# SERVER records the port and serves /Test (tests/automation/bus/BusRecordingServer.cpp).
set -u
server=$1
examples=$2
failures=0
. "$(dirname "$0")/bus_test_lib.sh"
temporary_folder

# The server looks for part files in its own folder, so a copy of it runs beside the part.
cp "$server" "$dir/server"
# Eight-bit registers at &H378, clock, data and latch enable on the default masks 1, 2 and 4.
# R0 holds the N counter NC (bits 4 to 7) and Gain (bits 1 to 3, 10 and up in steps of 2), R1 the
# R counter RC; Spare has no register bits. The crystal is the default 10 MHz.
cat > "$dir/KZXM.ini" <<'EOF'
[SETUP]
REGISTER_LENGTH=8
[PINS]
COUNT=1
NAME00=Mute
LOCATION00=5
[REGISTERS]
COUNT=2
NAME00=R0
MASK00=0
VALUE00=80
NAME01=R1
MASK01=0
VALUE01=16
[BITS]
COUNT=4
REG00=R0
NAME00=NC
POS00=4
LEN00=4
REG01=R1
NAME01=RC
POS01=4
LEN01=4
REG02=R0
NAME02=Gain
POS02=1
LEN02=3
ZEROVALUE02=10
STEPVALUE02=2
REG03=R1
NAME03=Spare
POS03=-1
LEN03=4
[PLLS]
COUNT=1
NAME00=RF
N00=NC
R00=RC
[MODES]
COUNT=1
MODE00=Rx
NAME0000=R0
VALUE0000=96
NAME0001=R1
VALUE0001=32
OSCIN0000=40
PINS00=0
EOF
# A part-setup file: R0 and the pin word as its burst line loads them (N = 10, Mute on), and a
# delay that keeps a pass of the burst list long enough for a stop to arrive within a few passes.
cat > "$dir/KZXM.mac" <<'EOF'
[SETUP]
ADDRESS=888
CLOCK=1
DATA=2
LE=4
PART=KZXM
PINPOSITION00=5
[MODES]
NAME00=R0
VALUE00=144
NAME01=R1
VALUE01=16
OSCIN00=10
PINS=0
[BURST]
COUNT=2
COMMAND00=0
REGISTER00=160
REGISTERNAME00=R0
PINS00=32
COMMAND01=2
REGISTER01=20000000
EOF
# A part file with a value that is no number, and a part-setup file naming a register KZXM lacks.
printf '[SETUP]\nREGISTER_LENGTH=eight\n' >"$dir/KZXBAD.ini"
printf '[SETUP]\nADDRESS=888\nPART=KZXM\nPINPOSITION00=5\n[MODES]\nNAME00=R9\n' >"$dir/KZXBAD.mac"

probe() {  # member of the test object, arguments...; prints the text it returns
  timeout 20 gdbus call --session --dest Tunevane2x.Application --object-path /Test \
    --method "Tunevane2x.Test.$1" "${@:2}" 2>&1 | sed -e "s/^('//" -e "s/',)$//"
}
written() { probe PortWrites; }
start_server() {  # starts the server copy and a client that holds the object (pid in holder)
  "$dir/server" &
  pid=$!
  wait_for name_owned
  hold
}

runtime_error() {  # number, text
  echo "Error: GDBus.Error:Tunevane2x.Error.RunTime: Run-time error '$1': $2"
}
no_item() {  # kind, name; the not-found error's text
  echo "Invalid procedure call or argument: no $1 '$2'"
}

start_server
check "a name the part lacks fails while no part is selected" "$(runtime_error 5 "$(no_item PLL RF)")" \
  "$(call GetVCOFrequency "'RF'")"

# --- SelectPart: the part's file comes back, nothing is sent -----------------------------------
check "a part file that does not read fails with its error" \
  "$(runtime_error 13 "Type mismatch in [SETUP] REGISTER_LENGTH=eight (part file $dir/KZXBAD.ini)")" "$(call SelectPart "'KZXBAD'")"
check "SelectPart returns the part file's path" "('$dir/KZXM.ini',)" "$(call SelectPart "'KZXM'")"
check "SelectPart sends nothing" "" "$(written)"

# --- The getters read the part as its file sets it up ------------------------------------------
while read -r member argument wanted; do
  check "$member $argument" "$wanted" "$(call "$member" "$argument")"
done <<'EOF'
GetPDFrequency 'RF' ('10000',)
GetVCOFrequency 'RF' (50.0,)
GetOSCinFrequency 'RF' (10.0,)
GetPrgmBits 'NC' (5,)
GetPrgmBitValue 'NC' (5,)
GetPrgmBitValue 'Gain' (10,)
GetPrgmBits 'Spare' (-1,)
GetPrgmPins 'Mute' (false,)
EOF
check "the getters send nothing" "" "$(written)"

# --- Loads: every register, one register by its index from 0 ------------------------------------
check "LoadPart returns nothing" "()" "$(call LoadPart)"
check "LoadPart sends R0 and then R1" "$(loads 01010000 0 00010000 0)" "$(written)"
check "LoadReg returns nothing" "()" "$(call LoadReg 1)"
check "LoadReg 1 sends R1" "$(load 00010000 0)" "$(written)"
check "LoadReg past the registers does nothing" "()" "$(call LoadReg 2)"
check "LoadReg past the registers sends nothing" "" "$(written)"

# --- SetPrgmPins: without bUpdate only the pin word changes, which the next load carries ---------
check "SetPrgmPins without update returns nothing" "()" "$(call SetPrgmPins "'Mute'" true false)"
check "the pin is on" "(true,)" "$(call GetPrgmPins "'Mute'")"
check "without update nothing is sent" "" "$(written)"
check "without update the check box stays" unchecked "$(probe Shows 'chkPrgmPin(0)')"
call LoadReg 0 >/dev/null
check "the next load carries the pin word" "$(load 01010000 32)" "$(written)"
check "SetPrgmPins with update returns nothing" "()" "$(call SetPrgmPins "'Mute'" false true)"
check "with update the pin word alone is sent" "$(bytes 0)" "$(written)"
call SetPrgmPins "'Mute'" true true >/dev/null
check "switched on again, the pin word is sent" "$(bytes 32)" "$(written)"
check "with update the check box follows" checked "$(probe Shows 'chkPrgmPin(0)')"

# --- The setters send the registers they change, with the pin word (Mute is on) ------------------
# shellcheck disable=SC2086  # each call is its member and its arguments, split at the blanks
setter() {  # the setter's call, a getter's call, what the getter reads then, the bytes wanted
  check "$1 returns nothing" "()" "$(call $1)"
  check "$2 after $1" "$3" "$(call $2)"
  check "$1 sends the changed registers" "$4" "$(written)"
}
# 70 MHz from 10 MHz over R = 1: N = 7. R1 goes too: set-up marks every register changed, and
# nothing has sent the changes since (full loads leave the marks).
setter "SetVCOFrequency 'RF' 70" "GetPrgmBits 'NC'" "(7,)" "$(loads 01110000 32 00010000 32)"
# 5000 kHz from 10 MHz: R = 2; N stays 7, so the VCO runs at 35 MHz.
setter "SetPDFrequency 'RF' 5000" "GetVCOFrequency 'RF'" "(35.0,)" "$(load 00100000 32)"
# Gain's bits 3: R0 = 0111 0110.
setter "SetPrgmBits 'Gain' 3" "GetPrgmBitValue 'Gain'" "(16,)" "$(load 01110110 32)"
# Gain 12 is one step of 2 above 10: R0 = 0111 0010.
setter "SetPrgmBitValue 'Gain' 12" "GetPrgmBits 'Gain'" "(1,)" "$(load 01110010 32)"
# A 20 MHz crystal over R = 2 compares at 10 MHz, N = 7 makes 70 MHz: no register changes.
setter "SetOSCinFrequency 'RF' 20" "GetVCOFrequency 'RF'" "(70.0,)" ""
check "GetPDFrequency follows the crystal" "('10000',)" "$(call GetPDFrequency "'RF'")"

# --- SelectTab: "Bits/Pins" names the tab captioned " Bits/Pins", a PLL its tab, anything else tab 0
while IFS='|' read -r caption wanted; do
  check "SelectTab '$caption' returns nothing" "()" "$(call SelectTab "'$caption'")"
  check "SelectTab '$caption' shows '$wanted'" "$wanted" "$(probe Shows tabPart)"
done <<'EOF'
Bits/Pins| Bits/Pins
RF|RF
Registers|Registers
Bits|Port Setup
 Bits/Pins| Bits/Pins
rf|Port Setup
EOF

# --- The window's state -------------------------------------------------------------------------
for step in "Maximize maximized" "Minimize minimized" "ShowTunevane minimized"; do
  read -r member state <<<"$step"
  check "$member returns nothing" "()" "$(call "$member")"
  check "after $member the window is $state" "$state" "$(probe WindowState)"
done

# --- The two options: each setter changes the check mark alone, also when it is set already ------
for option in AutoReload:mnuAutoReloadChange SaveSettings:mnuSaveDeviceSettings; do
  IFS=: read -r name menu <<<"$option"
  for value in false false true true; do
    check "Set$name $value returns nothing" "()" "$(call "Set$name" "$value")"
    check "Get$name after Set$name $value" "($value,)" "$(call "Get$name")"
  done
  check "the menu shows $name checked" checked "$(probe Shows "$menu")"
done
check "the options send nothing" "" "$(written)"

# --- SetMode: the stored registers, crystal and pin word come back, and nothing is sent -----------
check "SetMode returns nothing" "()" "$(call SetMode 0)"
check "the mode's N" "(6,)" "$(call GetPrgmBits "'NC'")"
check "the mode's R and crystal" "('20000',)" "$(call GetPDFrequency "'RF'")"
check "the mode's pin word" "(false,)" "$(call GetPrgmPins "'Mute'")"
check "SetMode sends nothing" "" "$(written)"

# --- Errors come back with their numbers; the server serves on and nothing was sent --------------
while IFS='|' read -r member argument wanted; do
  # shellcheck disable=SC2086  # a case has one argument or none
  check "$member $argument fails" "$wanted" "$(call "$member" $argument)"
done <<EOF
GetPDFrequency|'IF'|$(runtime_error 5 "$(no_item PLL IF)")
SetVCOFrequency|'IF' 100|$(runtime_error 5 "$(no_item PLL IF)")
GetPrgmBitValue|'XX'|$(runtime_error 5 "$(no_item field XX)")
SetPrgmBits|'XX' 1|$(runtime_error 5 "$(no_item field XX)")
SetPrgmPins|'Trigger' true true|$(runtime_error 5 "$(no_item pin Trigger)")
LoadReg|32767|$(runtime_error 6 "Overflow")
SetMode|3|$(runtime_error 5 "$(no_item register '') in [MODES] NAME0300= (part file $dir/KZXM.ini)")
RestoreSetup|'KZXBAD.mac'|$(runtime_error 5 "$(no_item register R9) in [MODES] NAME00=R9 (part-setup file $dir/KZXBAD.mac)")
EOF
check "the errors sent nothing" "" "$(written)"
check "a malformed call is refused by the bus" yes \
  "$(call LoadReg "'one'" | grep -q '^Error parsing parameter' && echo yes)"
check "an unknown member is refused" \
  "Error: GDBus.Error:org.freedesktop.DBus.Error.UnknownMethod: No such method 'Reload' in interface 'Tunevane2x._Application' at object path '/Application' (signature '')" \
  "$(call Reload)"
check "the part is still selected" "(6,)" "$(call GetPrgmBits "'NC'")"

# --- RestoreSetup: a bare name is read from the program's folder, and comes back completed -------
check "RestoreSetup returns the completed name" "('$dir/KZXM.mac',)" "$(call RestoreSetup "'KZXM.mac'")"
check "the burst line's register" "(10,)" "$(call GetPrgmBits "'NC'")"
check "the burst line's pin word" "(true,)" "$(call GetPrgmPins "'Mute'")"
check "the file's burst lines" "(2,)" "$(timeout 20 gdbus call --session --dest Tunevane2x.Application \
  --object-path /Application/Part/BurstCmds --method Tunevane2x.Collection.Count 2>&1)"
check "RestoreSetup sends nothing" "" "$(written)"

# --- RunBurstMode replies when the run ends: in Loop mode after another client's StopBurstMode ----
timeout 60 gdbus call --session --timeout 50 --dest Tunevane2x.Application --object-path /Application \
  --method Tunevane2x._Application.RunBurstMode >"$dir/run" 2>&1 &
run=$!
running() { [ "$(probe Shows cmdRun)" == Stop ]; }
wait_for running
check "the run has started" Stop "$(probe Shows cmdRun)"
check "StopBurstMode returns nothing" "()" "$(call StopBurstMode)"
wait "$run"
check "RunBurstMode replies when the run has ended" "()" "$(cat "$dir/run")"
check "the Run button shows Run again" Run "$(probe Shows cmdRun)"
# Each pass plays the burst line's load of R0 = 1010 0000 with Mute on, and then waits.
pass=$(load 10100000 32)
sent=$(written)
passes=0
while [ -n "$sent" ] && [ "${sent#"$pass"}" != "$sent" ]; do
  sent=${sent#"$pass"}
  sent=${sent# }
  passes=$((passes + 1))
done
check "the run played whole passes of the burst line" "passes, nothing else" \
  "$([ "$passes" -ge 1 ] && echo passes), ${sent:-nothing else}"

# --- Part: the part controller's path ------------------------------------------------------------
check "Part returns the part controller's path" "(objectpath '/Application/Part',)" "$(call Part)"

# --- Closing: refused while a client holds the object; Release closes the window ------------------
check "the close request is refused while a client holds the object" "(false,)" \
  "$(timeout 20 gdbus call --session --dest Tunevane2x.Application --object-path /Test \
     --method Tunevane2x.Test.RequestClose 2>&1)"
check "the window is still shown" minimized "$(probe WindowState)"
check "Release closes the window" "(true,)" "$(call Release)"
ends "$pid"
check "the server ends after the release with code 0" 0 "$ended"
pid=
kill "$holder"
holder=

# --- A release while a message box is open waits for the box's caller to finish ------------------
# RestoreSetup of a file made for another part shows a box and waits for it; closing the window
# under that box would pull the window from under the waiting member.
printf '[SETUP]\nPART=KZXO\n' >"$dir/KZXO.mac"
start_server
call SelectPart "'KZXM'" >/dev/null
call RestoreSetup "'KZXO.mac'" >"$dir/restore" &
restore=$!
box_open() { probe MessageBox false | grep -q KZXO; }
wait_for box_open
call Release >"$dir/release" &
release=$!
release_waits() { [ "$(probe CallsWaiting)" == "(1,)" ]; }
wait_for release_waits
check "the release waits while the box is open" waiting "$(kill -0 "$release" 2>/dev/null && echo waiting)"
probe MessageBox true >/dev/null
wait "$release"
check "then the release closes the window" "(true,)" "$(cat "$dir/release")"
wait "$restore"
check "and the member that showed the box has its reply" "('$dir/KZXO.mac',)" "$(cat "$dir/restore")"
ends "$pid"
check "the server ends after the release with code 0" 0 "$ended"
pid=
kill "$holder"
holder=

# --- The example client drives its example part and lets go --------------------------------------
cp "$examples/KZX1015.ini" "$dir/"
"$dir/server" &
pid=$!
wait_for name_owned
/usr/bin/python3 "$examples/automation.py" >"$dir/example" 2>&1
check "the example client succeeds" 0 "$?"
check "the example client tells what it does" "Selected KZX1015 ($dir/KZX1015.ini)
Synthesizer: VCO set to 915.2 MHz, N = 4576, comparison frequency 200 kHz
Pin CE: on, now off
Loaded every register of KZX1015
Released; the window closed" "$(cat "$dir/example")"
ends "$pid"
check "the server ends after the example's release" 0 "$ended"
pid=

/usr/bin/python3 "$examples/automation.py" >"$dir/example" 2>&1
check "without a server the example fails" 1 "$?"
check "and says why" "Tunevane does not answer on the session bus (Tunevane2x.Application): start tunevnx, or register it once with tunevnx --regserver" \
  "$(head -n 1 "$dir/example")"

[ "$failures" -eq 0 ]
