#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
# The built program as a pupil meets it: started on its own virtual X server,
# found by its window title, "Nouveau système" clicked through the X server,
# the system checked on the screen, then "Quitter" clicked and the exit
# status checked.
#
#   real_binary.sh <path to duvara>
#
# Exits 77 (ctest's skip code) when a tool it needs is missing; scripts/setup.sh
# installs them.
set -uo pipefail

program=${1:?usage: real_binary.sh <path to duvara>}
readonly skip=77

for tool in Xvfb xdotool import compare identify; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "real_binary: $tool is missing (xvfb, xdotool, imagemagick); skipped"
    exit "$skip"
  fi
done

work=$(mktemp -d)
xvfb_pid=
duvara_pid=
cleanup() {
  [ -n "$duvara_pid" ] && kill "$duvara_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "real_binary: $*"
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "--- $(basename "$log")"; cat "$log"; }
  done
  exit 1
}

# Xvfb picks a free display itself and writes its number once it accepts
# clients, so parallel tests never collide. The screen is larger than the
# window: with no window manager, showMaximized() does nothing and the window
# sits at 0,0 with its own size.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start"
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb gave no display number"
display=$(head -n 1 "$work/display")
export DISPLAY=:$display
export QT_QPA_PLATFORM=xcb

"$program" >"$work/duvara.log" 2>&1 &
duvara_pid=$!

# Qt may create helper windows with the same title; the visible one is the form.
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Duvara$' 2>/dev/null | head -n 1)
[ -n "$wid" ] || fail "no visible window titled Duvara"

# Positions are in the window's client area, where the controls sit at their
# designed places (the scroll area around them has no frame).
click() {
  xdotool mousemove --window "$wid" "$1" "$2" click 1
}
# The area of the brace and the two equations: empty at start.
equations() {
  import -window "$wid" -crop 456x69+24+56 +repage "$1" 2>>"$work/import.log"
}

sleep 0.5
equations "$work/before.png" || fail "cannot capture the window"
colours=$(identify -format %k "$work/before.png")
[ "$colours" = 1 ] || fail "the equation area is not empty at start ($colours colours)"

click 88 24  # "Nouveau système", 16..161 x 8..41
shown=
for _ in $(seq 50); do
  sleep 0.1
  equations "$work/after.png" || continue
  changed=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1)
  # A brace and two equations darken hundreds of pixels.
  if [ "${changed%% *}" -gt 300 ] 2>/dev/null; then
    shown=yes
    break
  fi
done
[ -n "$shown" ] || fail "no system appeared after Nouveau système (${changed:-?} pixels changed)"

click 928 24  # "Quitter", 856..1001 x 8..41
for _ in $(seq 50); do
  kill -0 "$duvara_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$duvara_pid" 2>/dev/null; then
  fail "still running 5 seconds after Quitter"
fi
wait "$duvara_pid"
status=$?
duvara_pid=
[ "$status" -eq 0 ] || fail "exit status $status after Quitter"
echo "real_binary: window found, system shown, Quitter ended the program with status 0"
