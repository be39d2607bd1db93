#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
# Runs one window test program on its own virtual X server with a window
# manager, as on a pupil's desktop: keys and shortcuts go through the X
# server, and windows are activated by the window manager, which is where
# they behave differently from the offscreen platform.
#
#   on_x_server.sh [--screen WIDTHxHEIGHT] <test program> [arguments...]
#
# The screen is 1366 x 768 unless given: a smaller one shows what its title
# bar leaves the window.
set -uo pipefail

screen=1366x768
if [ "${1:-}" = --screen ]; then
  screen=${2:?usage: on_x_server.sh [--screen WIDTHxHEIGHT] <test program> [arguments...]}
  shift 2
fi
program=${1:?usage: on_x_server.sh [--screen WIDTHxHEIGHT] <test program> [arguments...]}
shift

# shellcheck source=../support/x_server.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/x_server.sh"
x_server_needs Xvfb xdpyinfo xprop openbox

x_server_desktop "$screen"

"$program" "$@"
