#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
# Makes the README's picture of a word problem from the real program:
#   docs/probleme.png   a relation written backwards, refused and explained.
# The teacher's problem is kept in a scratch settings file, opened with
# "Saisir un problème…", and the pupil's keys are sent through a virtual X
# server.
#
#   scripts/screenshot_problem.sh [folder]     (default: docs/)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

out=${1:-$DUVARA_ROOT/docs}
case $out in /*) ;; *) out=$PWD/$out ;; esac
mkdir -p "$out"
build=${DUVARA_BUILD_DIR:-$DUVARA_ROOT/build}
cmake --build "$build" --target duvara
program=$build/src/app/duvara

read -r -d '' session <<'SESSION' || true
set -euo pipefail
program=$1 out=$2
export HOME=$(mktemp -d)
export XDG_CONFIG_HOME=$HOME/config XDG_DATA_HOME=$HOME/data
mkdir -p "$XDG_CONFIG_HOME/Duvara"
# Quoted values: a comma would otherwise make a list of the statement.
cat > "$XDG_CONFIG_HOME/Duvara/Duvara.conf" <<'CONF'
[General]
problemeEnonce="Pour une sortie, il y a 6 fois plus d'élèves que de professeurs. En tout, 42 personnes montent dans le car."
problemeQuantiteX="le nombre d'élèves"
problemeQuantiteY="le nombre de professeurs"
problemeEquation1="x = 6y"
problemeEquation2="x + y = 42"
problemeQuestion="Combien y a-t-il d'élèves, et combien de professeurs ?"
CONF
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$HOME"' EXIT
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Duvara$' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$wid")"
sleep 1
# A click on the window gives it the keyboard (there is no window manager).
xdotool mousemove --window "$wid" 600 300 click 1
sleep 0.5
xdotool key ctrl+shift+m   # "Saisir un problème…", filled with the kept problem
sleep 1
xdotool key Tab Return     # out of the statement, then OK
sleep 1
xdotool key Down           # x: the number of pupils, y: of teachers
sleep 0.5
xdotool type --delay 40 -- "6x = y"
xdotool key Return
sleep 0.5
xdotool mousemove 1 1
sleep 0.3
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/probleme.png"
SESSION

xvfb-run --auto-servernum --server-args="-screen 0 1366x768x24" \
  bash -c "$session" session "$program" "$out"
echo "$out/probleme.png"
