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

x_server_desktop 1366x768

"$program" "$@"
