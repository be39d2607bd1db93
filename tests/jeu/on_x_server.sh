#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
# Runs one window test program on its own virtual X server with a window
# manager, as on a pupil's desktop: keys and shortcuts go through the X
# server, and windows are activated by the window manager, which is where
# they behave differently from the offscreen platform.
#
#   on_x_server.sh <test program> [arguments...]
set -uo pipefail

program=${1:?usage: on_x_server.sh <test program> [arguments...]}
shift

# shellcheck source=../support/x_server.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/x_server.sh"
x_server_needs Xvfb xdpyinfo xprop openbox

work=$(mktemp -d)
manager_pid=
cleanup() {
  [ -n "$manager_pid" ] && kill "$manager_pid" 2>/dev/null
  x_server_stop
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

x_server_start 1366x768

# The window manager announces itself on the root window once it manages it;
# it is started again if it gave up early.
managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
for _ in 1 2 3; do
  HOME=$work openbox --sm-disable >"$work/openbox.log" 2>&1 &
  manager_pid=$!
  for _ in $(seq 600); do
    managed && break
    kill -0 "$manager_pid" 2>/dev/null || break
    sleep 0.1
  done
  managed && break
done
if ! managed; then
  echo "on_x_server: the window manager did not start:" >&2
  cat "$work/openbox.log" >&2
  exit 1
fi

"$program" "$@"
