# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
# Sourced by the tests that run a program on a virtual X server of their own,
# as on a pupil's desktop. The caller sets `work` (a folder of its own) and
# calls x_server_stop from its cleanup.
#
#   x_server_needs TOOL...    fails, naming what is missing: scripts/setup.sh
#                             installs every tool a test needs, so a missing
#                             one is a fault of the machine, never a skip
#   x_server_start WxH        starts Xvfb on a free display, exports DISPLAY
#                             and QT_QPA_PLATFORM=xcb, returns once it answers
#   x_server_manage           starts openbox on it, as on a pupil's desktop,
#                             and returns once it manages the screen
#   x_server_stop             stops both
#   x_server_desktop WxH      all of it for a test of its own: a new `work`
#                             folder, the server, the window manager, and a
#                             trap that stops them and removes the folder

x_server_pid=
x_server_manager_pid=

x_server_needs() {
  local tool missing=
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
  done
  if [ -n "$missing" ]; then
    echo "$(basename "$0"): missing:$missing (scripts/setup.sh installs them)" >&2
    exit 1
  fi
}

x_server_start() {
  # The server picks a free display and writes its number once it accepts
  # connections: parallel tests never collide, and nothing waits on a
  # guessed delay.
  exec {x_server_fd}>"$work/display"
  Xvfb -displayfd "$x_server_fd" -screen 0 "$1x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  x_server_pid=$!
  local _
  for _ in $(seq 600); do
    [ -s "$work/display" ] && break
    kill -0 "$x_server_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$work/display" ]; then
    echo "$(basename "$0"): Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
  fi
  export DISPLAY=":$(head -n 1 "$work/display")" QT_QPA_PLATFORM=xcb
  # On a loaded machine the server may take a moment more to answer.
  for _ in $(seq 600); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "$(basename "$0"): Xvfb on $DISPLAY does not answer" >&2
  exit 1
}

x_server_manage() {
  # The window manager announces itself on the root window once it manages
  # it; it is started again if it gave up early.
  local _ attempt
  managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  for attempt in 1 2 3; do
    HOME=$work openbox --sm-disable >"$work/openbox.log" 2>&1 &
    x_server_manager_pid=$!
    for _ in $(seq 600); do
      managed && return 0
      kill -0 "$x_server_manager_pid" 2>/dev/null || break
      sleep 0.1
    done
  done
  echo "$(basename "$0"): the window manager did not start:" >&2
  cat "$work/openbox.log" >&2
  exit 1
}

x_server_stop() {
  [ -n "$x_server_manager_pid" ] && kill "$x_server_manager_pid" 2>/dev/null
  [ -n "$x_server_pid" ] && kill "$x_server_pid" 2>/dev/null
  x_server_manager_pid=
  x_server_pid=
}

x_server_desktop() {
  work=$(mktemp -d)
  # shellcheck disable=SC2064  # the folder is known now
  trap "x_server_stop; wait 2>/dev/null; rm -rf '$work'" EXIT
  x_server_start "$1"
  x_server_manage
}
