#!/usr/bin/python3
"""Checks the test list of a build tree as ctest gives it: every test has a time limit, and the
tests that run Qt (the window tests and the bus tests) run offscreen with the private runtime
folder, a folder of mode 700. Usage: test_list_check.py CTEST BUILD_DIR"""

import json
import os
import stat
import subprocess
import sys

QT_EXECUTABLES = {"test_forms_qt"}
QT_NAME_PREFIXES = ("automation_bus",)
# Qt tests that run on a virtual X server of their own instead of offscreen; they still need the
# private runtime folder.
OWN_SCREEN = {"forms_qt_desktop_panel"}


def properties(test):
    return {p["name"]: p["value"] for p in test.get("properties", [])}


def environment(props):
    """The variables a test runs with, as name -> value, from ENVIRONMENT and
    ENVIRONMENT_MODIFICATION (its set: operations)."""
    env = {}
    for entry in props.get("ENVIRONMENT", []):
        name, _, value = entry.partition("=")
        env[name] = value
    for entry in props.get("ENVIRONMENT_MODIFICATION", []):
        name, _, operation = entry.partition("=")
        kind, _, value = operation.partition(":")
        if kind == "set":
            env[name] = value
        elif kind == "unset":
            env.pop(name, None)
    return env


def runs_qt(test):
    command = test.get("command") or [""]
    return (os.path.basename(command[0]) in QT_EXECUTABLES
            or test["name"].startswith(QT_NAME_PREFIXES) or test["name"] in OWN_SCREEN)


def faults(tests):
    found = []
    qt = 0
    for test in tests:
        name = test["name"]
        props = properties(test)
        timeout = props.get("TIMEOUT", 0)
        if not timeout or timeout <= 0:
            found.append(f"{name}: no time limit (TIMEOUT is {props.get('TIMEOUT', 'missing')})")
        if not runs_qt(test):
            continue
        qt += 1
        env = environment(props)
        if name not in OWN_SCREEN and env.get("QT_QPA_PLATFORM") != "offscreen":
            found.append(f"{name}: QT_QPA_PLATFORM is {env.get('QT_QPA_PLATFORM', 'unset')}, not offscreen")
        runtime = env.get("XDG_RUNTIME_DIR")
        if not runtime:
            found.append(f"{name}: no private runtime folder (XDG_RUNTIME_DIR unset)")
        elif not os.path.isdir(runtime) or stat.S_IMODE(os.stat(runtime).st_mode) != 0o700:
            found.append(f"{name}: the runtime folder {runtime} is no folder of mode 700")
    if qt == 0:
        found.append("no test runs Qt: the window and bus tests are missing from the list")
    listed = {test["name"] for test in tests}
    found += [f"{name}: missing from the list" for name in sorted(OWN_SCREEN - listed)]
    return found


def main():
    ctest, build = sys.argv[1], sys.argv[2]
    listed = subprocess.run([ctest, "--test-dir", build, "--show-only=json-v1"],
                            check=True, capture_output=True, text=True).stdout
    found = faults(json.loads(listed)["tests"])
    for fault in found:
        print(fault)
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
