#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
# The built program as a pupil meets it: started on its own virtual X server,
# found by its window title, "Nouveau système" clicked through the X server,
# the system checked on the screen, then "Quitter" clicked and the exit
# status checked.
#
#   real_binary.sh <path to duvara>
set -uo pipefail

program=${1:?usage: real_binary.sh <path to duvara>}
# shellcheck source=../support/x_server.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/x_server.sh"
x_server_needs Xvfb xdpyinfo xdotool import compare identify

work=$(mktemp -d)
duvara_pid=
cleanup() {
  [ -n "$duvara_pid" ] && kill "$duvara_pid" 2>/dev/null
  x_server_stop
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

# The screen is larger than the window: with no window manager,
# showMaximized() does nothing and the window sits at 0,0 with its own size.
x_server_start 1280x800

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

# Shown is not yet painted: the capture waits for "Nouveau système" drawn.
painted=
for _ in $(seq 100); do
  if import -window "$wid" -crop 146x34+16+8 +repage "$work/button.png" 2>>"$work/import.log" &&
    [ "$(identify -format %k "$work/button.png")" -gt 1 ] 2>/dev/null; then
    painted=yes
    break
  fi
  sleep 0.1
done
[ -n "$painted" ] || fail "the window was never painted"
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
