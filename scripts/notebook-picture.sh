#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
# Makes docs/cahier.png, the README's picture of the notebook, from the real
# program on a virtual X server: a page started with --cahier --systeme, two
# right lines typed and a wrong one, which stays in the box while the side
# panel says why and the plot shows the line missing the solution.
#
#   scripts/notebook-picture.sh [folder]     (default: docs/)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

out=${1:-$DUVARA_ROOT/docs}
case $out in /*) ;; *) out=$PWD/$out ;; esac
mkdir -p "$out"

duvara_install_missing "${DUVARA_PACKAGES[@]}"

build=${DUVARA_BUILD_DIR:-$DUVARA_ROOT/build}
duvara_configure "$build" >/dev/null
cmake --build "$build" --target duvara
program=$build/src/app/duvara

read -r -d '' session <<'SESSION' || true
set -euo pipefail
program=$1 out=$2
export HOME=$(mktemp -d) XDG_CONFIG_HOME= XDG_DATA_HOME=
"$program" --eleve "Élodie" --cahier --systeme "2x + y = 5" "3x - 2y = 4" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$HOME"' EXIT
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Duvara$' | head -n 1)
sleep 1
# The line box has the focus: each line typed, then Return.
for line in "4x + 2y = 10" "7x = 6"; do
  xdotool type --delay 20 "$line"
  xdotool key Return
  sleep 0.3
done
xdotool mousemove 1 1
sleep 1
import -window "$wid" "$out/cahier.png"
SESSION

xvfb-run --auto-servernum --server-args="-screen 0 1366x768x24" \
  bash -c "$session" notebook "$program" "$out"
echo "duvara: image enregistrée dans $out/cahier.png"
