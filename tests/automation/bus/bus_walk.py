#!/usr/bin/python3
"""Walks the objects below /Application/Part as a generic client does, by their introspection data
alone, and calls every interface listed on every node listed.

Prints each node's path, in the order walked, and a line starting "PROBLEM:" for each thing found
wrong: a listed node that does not answer, a node listed twice, a property whose value has another
type than listed, a collection whose items are not its listed nodes, or a standard property call
whose outcome differs from the call of Tunevane2x.Object that it stands for.
"""
import sys
import xml.etree.ElementTree as ET

import dbus

SERVICE = "Tunevane2x.Application"
OBJECT = "Tunevane2x.Object"
COLLECTION = "Tunevane2x.Collection"
PROPERTIES = "org.freedesktop.DBus.Properties"
TYPES = {dbus.Int16: "n", dbus.Int32: "i", dbus.Double: "d", dbus.Boolean: "b", dbus.String: "s",
         dbus.ObjectPath: "o"}

bus = dbus.SessionBus()
problems = []


def outcome(path, interface, member, signature="", args=()):
    """The reply's values, or the error's name and message."""
    try:
        return ("reply", bus.call_blocking(SERVICE, path, interface, member, signature, list(args)))
    except dbus.exceptions.DBusException as error:
        return ("error", error.get_dbus_name(), error.get_dbus_message())


def reply(path, interface, member, signature="", args=()):
    result = outcome(path, interface, member, signature, args)
    if result[0] != "reply":
        problems.append(f"{path}: {interface}.{member}{list(args)} fails: {result[2]}")
        return None
    return result[1]


def type_of(value):
    if isinstance(value, dbus.Array):
        return "a" + value.signature
    return next((code for kind, code in TYPES.items() if isinstance(value, kind)), repr(type(value)))


def check_properties(path, interface):
    listed = {p.get("name"): p for p in interface.findall("property")}
    values = reply(path, PROPERTIES, "GetAll", "s", [OBJECT])
    if values is None:
        return
    read = {}
    for name, p in listed.items():
        got = outcome(path, PROPERTIES, "Get", "ss", [OBJECT, name])
        if got != outcome(path, OBJECT, "Get", "s", [name]):
            problems.append(f"{path}: Properties.Get {name} differs from Tunevane2x.Object.Get")
        if got[0] == "reply":
            read[name] = got[1]
            if "read" not in p.get("access"):
                problems.append(f"{path}: {name} reads, but is listed as {p.get('access')}")
            if type_of(got[1]) != p.get("type"):
                problems.append(f"{path}: {name} is {type_of(got[1])}, listed as {p.get('type')}")
    # GetAll holds every property that reads now, as it reads.
    if values != read:
        problems.append(f"{path}: GetAll gives {dict(values)}, Get reads {read}")
    # The values just read, written back both ways.
    for name, value in read.items():
        if listed[name].get("access") == "readwrite":
            set_ = outcome(path, PROPERTIES, "Set", "ssv", [OBJECT, name, value])
            if set_ != outcome(path, OBJECT, "Put", "sv", [name, value]):
                problems.append(f"{path}: Properties.Set {name} differs from Tunevane2x.Object.Put: {set_}")
    # A name that is no member fails alike both ways.
    for standard, own in ((("Get", "ss", [OBJECT, "Colour"]), ("Get", "s", ["Colour"])),
                          (("Set", "ssv", [OBJECT, "Colour", dbus.Int32(1, variant_level=1)]),
                           ("Put", "sv", ["Colour", dbus.Int32(1, variant_level=1)]))):
        if outcome(path, PROPERTIES, *standard) != outcome(path, OBJECT, *own):
            problems.append(f"{path}: Properties.{standard[0]} of an unknown name differs")


def walk(path, seen):
    print(path)
    if path in seen:
        problems.append(f"{path} is listed twice")
        return
    seen.add(path)
    xml = reply(path, "org.freedesktop.DBus.Introspectable", "Introspect")
    if xml is None:
        return
    node = ET.fromstring(str(xml))
    children = [f"{path}/{child.get('name')}" for child in node.findall("node")]
    for interface in node.findall("interface"):
        name = interface.get("name")
        if reply(path, PROPERTIES, "GetAll", "s", [name]) is None:
            continue
        if name == "org.freedesktop.DBus.Peer":
            reply(path, name, "Ping")
        elif name == OBJECT:
            check_properties(path, interface)
        elif name == COLLECTION:
            count = reply(path, name, "Count")
            items = [str(reply(path, name, "Item", "v", [dbus.Int32(i, variant_level=1)]))
                     for i in range(1, (count or 0) + 1)]
            if items != children:
                problems.append(f"{path}: its items are at {items}, its listed nodes are {children}")
    for child in children:
        walk(child, seen)


walk(sys.argv[1] if len(sys.argv) > 1 else "/Application/Part", set())
for problem in problems:
    print("PROBLEM:", problem)
