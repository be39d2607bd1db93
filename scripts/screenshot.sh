#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
# Makes the README's pictures from the real program:
#   docs/screenshot.png          the window, a mistake in the column explained
#                                in the side panel;
#   docs/saisir-un-systeme.png   "Saisir un système" refusing a system;
#   docs/bilan.png               "Bilan de la séance" after two exercises;
#   docs/fiche.png, corrige.png  the first page of a sheet and of its answer
#                                key (with the plots), written by `duvara --fiche`;
#   docs/graphe.png              the side column after "Bravo !": the plot of
#                                the two lines.
# The window runs on a virtual X server and is driven through it as a pupil
# would drive it, on a known system given with --systeme.
#
#   scripts/screenshot.sh [folder]     (default: docs/)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

out=${1:-$DUVARA_ROOT/docs}
case $out in /*) ;; *) out=$PWD/$out ;; esac
mkdir -p "$out"

duvara_install_missing "${DUVARA_PACKAGES[@]}" imagemagick

build=${DUVARA_BUILD_DIR:-$DUVARA_ROOT/build}
duvara_configure "$build" >/dev/null
# Only the program: the pictures need no test.
cmake --build "$build" --target duvara
program=$build/src/app/duvara

# The sheet and its key: 8 systems of level 3, seed 2024, the key with its
# plots, at 80 dots per inch.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$program" --fiche 8 --niveau 3 --graine 2024 --graphes -o "$scratch/fiche.pdf" >/dev/null
pages=$(pdfinfo "$scratch/fiche.pdf" | awk '/^Pages:/ { print $2 }')
key=
for page in $(seq 2 "$pages"); do
  if pdftotext -f "$page" -l "$page" "$scratch/fiche.pdf" - | grep -q '^Corrigé'; then
    key=$page
    break
  fi
done
[ -n "$key" ] || { echo "duvara: pas de corrigé dans la fiche" >&2; exit 1; }
pdftoppm -png -r 80 -f 1 -l 1 -singlefile "$scratch/fiche.pdf" "$out/fiche"
pdftoppm -png -r 80 -f "$key" -l "$key" -singlefile "$scratch/fiche.pdf" "$out/corrige"

# The part below runs inside the virtual X server.
read -r -d '' session <<'SESSION' || true
set -euo pipefail
program=$1 out=$2
# A scratch home: the level chosen in an earlier run must not change the pictures.
export HOME=$(mktemp -d) XDG_CONFIG_HOME=
"$program" --systeme "3x+5y=-9" "6x-7y=33" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$HOME"' EXIT

# Qt may create helper windows with the same title; the visible one is the form.
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Duvara$' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$wid")"
sleep 1

# Positions are those of the controls in the window's client area, which
# starts at the window's corner (no window manager, no frame).
click() {
  xdotool mousemove --window "$wid" "$1" "$2" click 1
  sleep 0.5
}
write() {
  xdotool type --delay 40 -- "$1"
  sleep 0.2
}
# Closes the message box a refusal opens; the explanation stays in the panel.
close_box() {
  xdotool key Return
  sleep 0.4
}
# Saves the top-level window titled $1 as $2.
shoot_window() {
  local id
  id=$(timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1)
  sleep 0.5
  import -window "$id" "$2"
}
# Opens the Menu button's command whose letter is $1 (Alt-style, as a
# pupil reaches it from the keyboard): the menu grows with each round, so
# no command is reached by its place in it.
menu() {
  click 1095 24
  xdotool key "$1"
  sleep 0.5
}

# 3x+5y=-9 and 6x-7y=33: "continuer" with nothing multiplied is refused.
click 280 148
close_box
click 238 76       # "Je multiplie la première équation"
click 548 72       # ... par 2
write 2
click 280 148
click 700 112
write "6x+10y=-18"
click 780 152
click 700 112
write "6x-7y=33"
click 780 152
click 240 198      # "Je soustrais membre à membre."
# The column with a sign lost: 10-(-7) taken for 10-7.
click 708 279
write 0
click 788 279
write 3
click 896 279
write -51
click 812 328      # "valider"
close_box
xdotool mousemove 1 1
sleep 1
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/screenshot.png"

# "Saisir un système…" refusing a system without a single solution.
menu s
xdotool key ctrl+a
write "2x+4y=6"
xdotool key Tab ctrl+a
write "x+2y=5"
xdotool key Return
sleep 0.5
shoot_window 'Saisir un système' "$out/saisir-un-systeme.png"
xdotool key Escape
sleep 0.4

# A second exercise, drawn at random, with a hint asked for, then the record.
click 88 24        # "Nouveau système"
click 1267 24      # "Indice"
click 1267 24
menu b             # "Bilan de la séance…"
shoot_window 'Bilan de la séance' "$out/bilan.png"
xdotool key Escape
sleep 0.4

# The same system carried to "Bravo !": the plot of the two lines appears
# in the side column. Each answer is typed and given with Return.
answer() {
  click "$1" "$2"
  xdotool key ctrl+a
  write "$3"
  xdotool key Return
  sleep 0.4
}
menu s             # "Saisir un système…"
xdotool key ctrl+a
write "3x+5y=-9"
xdotool key Tab ctrl+a
write "6x-7y=33"
xdotool key Return
sleep 0.5
click 238 76       # "Je multiplie la première équation"
click 548 72
write 2
click 280 148      # "continuer"
answer 700 112 "6x+10y=-18"
answer 700 112 "6x-7y=33"
click 240 198      # "Je soustrais membre à membre."
click 708 279
write 0
click 788 279
write +17
answer 896 279 -51
answer 240 311 "-51:17"
answer 188 359 -3
click 55 406       # "Je remplace y par sa valeur dans la première équation."
answer 232 538 +15
answer 176 578 6
answer 224 618 "6:3"
answer 172 660 2
answer 768 431 "(2;-3)"
close_box          # "Bravo !"
xdotool mousemove 1 1
sleep 1
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/graphe-fenetre.png"
# The side column alone, where the plot stands.
convert "$out/graphe-fenetre.png" -crop 348x600+1008+40 +repage "$out/graphe.png"
rm -f "$out/graphe-fenetre.png"

click 928 24       # "Quitter"
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
SESSION

xvfb-run --auto-servernum --server-args="-screen 0 1366x768x24" \
  bash -c "$session" screenshot "$program" "$out"
echo "duvara: images enregistrées dans $out"
