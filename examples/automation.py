#!/usr/bin/python3
"""Tunes the example part KZX1015 from another program, over the D-Bus session bus.

Start the automation server tunevnx first, or register it once with `tunevnx --regserver` so that
this script's first call starts it. The server reads KZX1015.ini from its own folder. Needs
Debian's python3-dbus: run it as  /usr/bin/python3 examples/automation.py
"""
import sys

import dbus

SERVICE = "Tunevane2x.Application"
PART = "KZX1015"
PLL = "Synthesizer"
N_FIELD = "NA"  # the PLL's N counter; the bits above its own are in the linked field NB
PIN = "CE"      # chip enable
VCO_MHZ = 915.2


def connect():
    """The application object, or None when nobody serves it (a call to the name starts a
    registered server)."""
    try:
        bus = dbus.SessionBus()
        bus.call_blocking(SERVICE, "/Application", "org.freedesktop.DBus.Peer", "Ping", "", [])
        return dbus.Interface(bus.get_object(SERVICE, "/Application"), "Tunevane2x._Application")
    except dbus.exceptions.DBusException:
        return None


def on_off(value):
    return "on" if value else "off"


def tune(app):
    path = app.SelectPart(PART)
    print(f"Selected {PART} ({path})")
    # Each setter shows its change in the window and sends the changed registers at once.
    app.SetVCOFrequency(PLL, VCO_MHZ)
    n = app.GetPrgmBits(N_FIELD)
    pd_khz = app.GetPDFrequency(PLL)
    print(f"{PLL}: VCO set to {VCO_MHZ} MHz, N = {n}, comparison frequency {pd_khz} kHz")
    was_on = bool(app.GetPrgmPins(PIN))
    app.SetPrgmPins(PIN, not was_on, True)  # True: show it and send the pin word now
    print(f"Pin {PIN}: {on_off(was_on)}, now {on_off(not was_on)}")
    app.LoadPart()
    print(f"Loaded every register of {PART}")


def main():
    app = connect()
    if app is None:
        sys.exit(f"Tunevane does not answer on the session bus ({SERVICE}): "
                 "start tunevnx, or register it once with tunevnx --regserver")
    try:
        tune(app)
    except dbus.exceptions.DBusException as error:
        # The program's own errors read "Run-time error 'N': " and the error's text.
        print(f"Tunevane refused: {error.get_dbus_message()}", file=sys.stderr)
        return 1
    finally:
        # Lets the window close again, as a user's close would.
        closed = app.Release()
        print("Released; the window " + ("closed" if closed else "stays open"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
