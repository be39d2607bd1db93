#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
# A sheet is made without Qt Widgets: the program is not linked with it,
# and making a sheet (for the class, of problems, for a pupil) loads it at
# no point. The window, which needs it, still opens through its module.
#
#   sheet_without_widgets.sh <path to duvara> <first-frame exit library>
set -uo pipefail

program=${1:?usage: sheet_without_widgets.sh <duvara> <first-frame exit library>}
first_frame=${2:?usage: sheet_without_widgets.sh <duvara> <first-frame exit library>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if ldd "$program" | grep 'libQt6Widgets' >/dev/null; then
  fail "duvara is linked with Qt Widgets: $(ldd "$program" | grep 'libQt6Widgets')"
else
  echo "ok: duvara is not linked with Qt Widgets"
fi

# Every library the loader opens while the program runs, dlopen included.
# `preload` goes to the program alone: preloaded into `timeout` as well, a
# sanitizer's runtime would stop it.
run() {
  local record=$1
  shift
  rm -f "$work/$record".*
  HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    LD_DEBUG=files LD_DEBUG_OUTPUT="$work/$record" timeout 60 env LD_PRELOAD="${preload-}" "$program" "$@" \
    >"$work/$record.out" 2>&1
}
loaded() { cat "$work/$1".[0-9]* 2>/dev/null | grep -E "file=[^ ]*$2" >/dev/null; }

while IFS='|' read -r what options; do
  # shellcheck disable=SC2086 # the options are words
  if ! run sheet $options -o "$work/sheet.pdf"; then
    fail "$what: duvara failed: $(cat "$work/sheet.out")"
  elif ! loaded sheet libQt6Gui; then
    fail "$what: the loader's record holds no Qt Gui; the check proves nothing"
  elif loaded sheet 'libQt6Widgets|duvara_window'; then
    fail "$what: Qt Widgets was loaded while making the sheet"
  else
    echo "ok: $what, made without Qt Widgets"
  fi
done <<'SHEETS'
a sheet for the class|--fiche 3 --graine 7
a sheet of problems|--fiche 2 --problemes --graine 7
a sheet for a pupil|--fiche 2 --eleve Inès --graine 7
SHEETS

if ! QT_QPA_PLATFORM=offscreen preload="$first_frame" run window; then
  fail "the window did not reach its first frame: $(cat "$work/window.out")"
elif ! loaded window 'duvara_window' || ! loaded window 'libQt6Widgets'; then
  fail "the window was shown without its module and Qt Widgets being loaded"
else
  echo "ok: the window opens through its module, with Qt Widgets"
fi

[ "$failures" -eq 0 ] || exit 1
