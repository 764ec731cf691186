#!/usr/bin/env bash
# Runs the Qt tests of what the desktop leaves to windows (DesktopPanel.*) of the test program $1 on
# a virtual X server of 1280 x 1024 pixels, whose root window names a work area without the lowest
# 64 rows, as a desktop with a panel there does.
set -euo pipefail
tests=$1
exec {displayfd}<> <(:)
# Without -noreset the server forgets the work area once the client that set it leaves.
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
read -r -t 10 -u "$displayfd" number
export DISPLAY=":$number" QT_QPA_PLATFORM=xcb
xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "0,0,1280,960"
"$tests" --gtest_filter='DesktopPanel.*'
