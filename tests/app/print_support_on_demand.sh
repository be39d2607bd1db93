#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
# Qt's Print Support is not part of the program's start: neither linked into
# the program nor loaded up to its first frame. Only printing a sheet opens
# it, through the print module.
#
#   print_support_on_demand.sh <path to duvara> <path to the print module>
#                              <library ending a program at its first frame>
set -uo pipefail

usage="usage: print_support_on_demand.sh <duvara> <print module> <first-frame exit>"
program=${1:?$usage}
module=${2:?$usage}
first_frame=${3:?$usage}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

if ldd "$program" | grep 'libQt6PrintSupport' >/dev/null; then
  echo "FAIL: duvara is linked with Qt Print Support:"
  ldd "$program" | grep 'libQt6PrintSupport'
  failures=$((failures + 1))
else
  echo "ok: duvara is not linked with Qt Print Support"
fi
if ! ldd "$module" | grep 'libQt6PrintSupport' >/dev/null; then
  echo "FAIL: the print module does not bring Qt Print Support"
  failures=$((failures + 1))
else
  echo "ok: the print module brings Qt Print Support"
fi

# The window up to its first frame, every library the loader opens listed.
HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
  QT_QPA_PLATFORM=offscreen LD_DEBUG=files \
  LD_DEBUG_OUTPUT="$work/ld" timeout 60 env LD_PRELOAD="$first_frame" "$program" >/dev/null 2>&1
status=$?
if [ "$status" -ne 0 ]; then
  echo "FAIL: duvara did not reach its first frame (status $status)"
  failures=$((failures + 1))
elif ! cat "$work"/ld.* 2>/dev/null | grep 'libQt6Widgets' >/dev/null; then
  echo "FAIL: the loader's record is empty; the check proves nothing"
  failures=$((failures + 1))
elif cat "$work"/ld.* | grep -E 'file=.*(libQt6PrintSupport|duvara_print)' | grep . >/dev/null; then
  echo "FAIL: Print Support was loaded before the first frame:"
  cat "$work"/ld.* | grep -E 'file=.*(libQt6PrintSupport|duvara_print)' | head -3
  failures=$((failures + 1))
else
  echo "ok: nothing of Print Support loaded up to the first frame"
fi

[ "$failures" -eq 0 ] || exit 1
