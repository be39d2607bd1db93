#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
# Runs a program on its own virtual X server of the size given, with no
# window manager: as on a kiosk session or a projector's bare X server,
# where nothing maximizes a window or keeps it on the screen.
#
#   on_bare_x_server.sh WIDTHxHEIGHT <program> [arguments...]
set -uo pipefail

size=${1:?usage: on_bare_x_server.sh WIDTHxHEIGHT <program> [arguments...]}
program=${2:?usage: on_bare_x_server.sh WIDTHxHEIGHT <program> [arguments...]}
shift 2

# shellcheck source=../support/x_server.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/x_server.sh"
x_server_needs Xvfb xdpyinfo

work=$(mktemp -d)
cleanup() {
  x_server_stop
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

x_server_start "$size"
"$program" "$@"
