#!/usr/bin/env bash
# Makes the README's picture: starts the real program on a virtual X server,
# begins an exercise through the X server as a pupil would, and saves the
# window as a PNG.
#
#   scripts/screenshot.sh [output.png]     (default: docs/screenshot.png)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

out=${1:-$DUVARA_ROOT/docs/screenshot.png}
case $out in /*) ;; *) out=$PWD/$out ;; esac
mkdir -p "$(dirname "$out")"

duvara_install_missing "${DUVARA_PACKAGES[@]}" imagemagick

build=${DUVARA_BUILD_DIR:-$DUVARA_ROOT/build}
duvara_configure "$build" >/dev/null
duvara_build "$build"
program=$build/src/app/duvara

# The part below runs inside the virtual X server.
read -r -d '' session <<'SESSION' || true
set -euo pipefail
program=$1 out=$2
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

# Qt may create helper windows with the same title; the visible one is the form.
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Duvara$' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$wid")"
sleep 1

# Positions are those of the controls in the window's client area; the
# scroll area that wraps the controls has no frame, so they are not shifted.
click() {
  xdotool mousemove --window "$wid" "$1" "$2" click 1
  sleep 0.5
}
click 88 24        # "Nouveau système"
click 240 76       # tick "Je multiplie la première équation"
click 548 71       # its multiplier edit, then type a multiplier
xdotool type --delay 100 "2"
xdotool mousemove 1 1
sleep 1

import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"

click 928 24       # "Quitter"
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
SESSION

xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24" \
  bash -c "$session" screenshot "$program" "$out"
echo "duvara: capture enregistrée dans $out"
