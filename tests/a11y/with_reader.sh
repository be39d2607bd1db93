#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
# Runs the built program as a blind pupil meets it: on a virtual X server of
# its own under a window manager, with a private D-Bus session and the
# accessibility bus a screen reader listens on, then hands it to a reader
# (a Python program using the desktop's own accessibility client) that reads
# and drives it. Every server it starts is stopped on the way out, whatever
# the reader's verdict.
#
#   with_reader.sh <path to duvara> <reader.py> [reader arguments...]
set -uo pipefail

program=${1:?usage: with_reader.sh <path to duvara> <reader.py> [arguments...]}
reader=${2:?usage: with_reader.sh <path to duvara> <reader.py> [arguments...]}
shift 2
here=$(dirname "${BASH_SOURCE[0]}")

# Debian's Python is the one python3-pyatspi installs into; another python3
# earlier on the PATH would not find it.
python=/usr/bin/python3
bus_launcher=/usr/libexec/at-spi-bus-launcher

if [ -z "${DUVARA_A11Y_INSIDE:-}" ]; then
  # shellcheck source=../support/x_server.sh
  . "$here/../support/x_server.sh"
  x_server_needs Xvfb xdpyinfo xprop openbox dbus-run-session dbus-send
  for needed in "$python" "$bus_launcher"; do
    [ -x "$needed" ] || {
      echo "with_reader: missing $needed (scripts/setup.sh installs it)" >&2
      exit 1
    }
  done
  "$python" -c 'import pyatspi' 2>/dev/null || {
    echo "with_reader: python3-pyatspi is missing (scripts/setup.sh installs it)" >&2
    exit 1
  }

  x_server_desktop 1366x768

  # dbus-run-session ends the session bus, and the accessibility bus that
  # lives on it, when the inner part returns, even after a failure.
  DUVARA_A11Y_INSIDE=$work HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data \
    XDG_RUNTIME_DIR=$work dbus-run-session -- "$0" "$program" "$reader" "$@"
  exit $?
fi

# --- Inside the private session bus ---------------------------------------
work=$DUVARA_A11Y_INSIDE
duvara_pid=
inner_cleanup() {
  [ -n "$duvara_pid" ] && kill "$duvara_pid" 2>/dev/null
  wait 2>/dev/null
}
trap inner_cleanup EXIT

fail() {
  echo "with_reader: $*" >&2
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "--- $(basename "$log")" >&2; tail -n 40 "$log" >&2; }
  done
  exit 1
}

# Asking the session bus for the accessibility bus's address starts it
# (at-spi-bus-launcher, activated as on a desktop); it ends with the session.
bus_address() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    2>/dev/null | grep -o 'unix:[^"]*'
}
address=
for _ in $(seq 300); do
  address=$(bus_address) && [ -n "$address" ] && break
  sleep 0.1
done
[ -n "$address" ] || fail "the accessibility bus did not start"

# Always on: no desktop setting has to ask for it, as Orca's start would.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 LANG=fr_FR.UTF-8 "$program" \
  >"$work/duvara.log" 2>&1 &
duvara_pid=$!

PYTHONDONTWRITEBYTECODE=1 "$python" "$reader" "$duvara_pid" "$@" 2>&1 | tee "$work/reader.log" >&2
status=${PIPESTATUS[0]}
[ "$status" -eq 0 ] || fail "the reader failed (status $status)"
