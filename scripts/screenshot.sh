#!/usr/bin/env bash
# Makes the README's picture: starts the real program on a virtual X server,
# carries an exercise to the column step through the X server as a pupil
# would, makes a mistake there so that the side panel explains it, and saves
# the window as a PNG.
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
trap 'kill "$pid" 2>/dev/null || true; rm -f "$shot"' EXIT
shot=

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
# Non-background pixels in a region of the window (w h x y, window-relative).
ink() {
  import -window root "$shot"
  convert "$shot" -crop "$1x$2+$((X + $3))+$((Y + $4))" +repage -colorspace gray \
    -threshold 50% -negate -format '%[fx:round(mean*w*h)]' info:
}
shot=$(mktemp --suffix=.png)

# The script cannot read the equations, so it looks for a system that needs
# no multiplier: "continuer" with both boxes unticked is accepted exactly then,
# and the first question appears on the right.
for _ in $(seq 80); do
  click 88 24      # "Nouveau système"
  click 280 148    # "continuer", nothing multiplied
  if [ "$(ink 250 23 648 64)" -gt 20 ]; then
    break
  fi
  xdotool key Return   # close "Les coefficients retenus ..." and draw again
  sleep 0.3
done
click 100 76       # copy equation 1 into the answer...
click 780 152      # ...and validate it: it is its own rewriting
click 100 108      # the same for equation 2
click 780 152
click 240 226      # "J'additionne membre à membre." (or the refusal, closed below)
if [ "$(ink 200 23 680 184)" -lt 20 ]; then
  xdotool key Return
  sleep 0.3
  click 240 198    # "Je soustrais membre à membre."
fi
# A column with a mistake in it: whichever unknown cancels, one of these
# numbers is wrong, and the side panel says what is wrong in it.
click 700 275
xdotool type --delay 50 0
click 780 275
xdotool type --delay 50 5
click 884 275
xdotool type --delay 50 0
click 780 322      # "valider"
xdotool key Return # close the refusal; the explanation stays beside the exercise
xdotool mousemove 1 1
sleep 1

import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"

click 928 24       # "Quitter"
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
SESSION

xvfb-run --auto-servernum --server-args="-screen 0 1366x768x24" \
  bash -c "$session" screenshot "$program" "$out"
echo "duvara: capture enregistrée dans $out"
