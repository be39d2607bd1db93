#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
# The built program's command line run for real: help, version and refusals
# answer on a terminal with no display at all (a window opened by mistake
# would abort on the missing X server instead of printing).
#
#   command_line_runs.sh <path to duvara>
set -uo pipefail

program=${1:?usage: command_line_runs.sh <path to duvara>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# run <expected status> <text expected on stdout or stderr> <arguments...>
# A "~" in the text stands for the no-break space the program writes before
# ":" and inside « ».
nbsp=$(printf '\302\240')
run() {
  local expected=$1 text=${2//\~/$nbsp}
  shift 2
  # No XDG_RUNTIME_DIR either, as over ssh or in a script: nothing may be
  # said about it on standard error.
  env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=xcb timeout 20 "$program" "$@" \
    >"$work/out" 2>"$work/err"
  local status=$?
  local stream="$work/out"
  [ "$expected" -ne 0 ] && stream="$work/err"
  if [ "$status" -ne "$expected" ]; then
    echo "FAIL: duvara $* exited with $status, expected $expected"
    cat "$work/out" "$work/err"
    failures=$((failures + 1))
  elif ! grep -qF -- "$text" "$stream"; then
    echo "FAIL: duvara $*: \"$text\" not printed; printed:"
    cat "$stream"
    failures=$((failures + 1))
  elif [ "$expected" -ne 0 ] && [ -s "$work/out" ]; then
    echo "FAIL: duvara $*: a refusal wrote on standard output"
    failures=$((failures + 1))
  elif [ "$expected" -eq 0 ] && [ -s "$work/err" ]; then
    echo "FAIL: duvara $*: a success wrote on standard error:"
    cat "$work/err"
    failures=$((failures + 1))
  else
    echo "ok: duvara $*"
  fi
}

run 0 "Utilisation~: duvara [options]" --help
run 0 "--systeme <EQ1> <EQ2>" -h
run 0 "Duvara 1." --version
run 0 "licence" -v
run 2 "Le niveau doit être 1, 2, 3 ou seconde (--niveau 7 n'existe pas)." --niveau 7
run 2 "Le niveau seconde s'emploie avec --fiche." --niveau seconde
run 2 "La méthode du corrigé est substitution ou combinaison (--methode graphique ne convient pas)." \
  --fiche 3 --methode graphique -o fiche.pdf
run 2 "Option inconnue~: --niveaux." --niveaux 2
run 2 "les deux équations sont proportionnelles" --systeme "2x+4y=6" "x+2y=3"
run 2 "la solution est (7/3~; 2/3)~: la méthode guidée demande une solution entière" \
  --systeme "x+y=3" "x-2y=1"
run 2 "La seconde équation ne convient pas, car il y manque l'inconnue y." \
  --systeme "x+y=3" "−3x=7"
run 2 "L'option --fiche demande le fichier à écrire~: -o FICHIER.pdf." --fiche 3
run 2 "Pour l'aide~: duvara --help" --fiche 99 -o fiche.pdf

# The window itself, asked for where there is no display: refused in
# French with the way to a sheet, never Qt's abort. A display named but
# gone is caught when Qt fails to open it, and Qt's English lines about it
# are not shown.
run 2 "a besoin d'un écran graphique, et il n'y en a pas ici"
run 2 "duvara --fiche 12 -o fiche.pdf" --niveau 1 --eleve "Élodie"
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR DISPLAY=:9876 HOME="$work" \
  XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" timeout 20 "$program" \
  >"$work/out" 2>"$work/err"
status=$?
if [ "$status" -ne 2 ] || ! grep -qF "l'écran «${nbsp}:9876${nbsp}» ne répond pas" "$work/err" ||
  grep -qi "plugin" "$work/err" || [ -s "$work/out" ]; then
  echo "FAIL: duvara on a display that does not answer exited with $status and wrote:"
  cat "$work/out" "$work/err"
  failures=$((failures + 1))
else
  echo "ok: duvara on a display that does not answer"
fi

# A sheet written with no display at all: the file is a PDF holding the
# systems asked for, the same seed writes the same sheet, and a file that
# cannot be written is refused with nothing left behind.
sheet() { pdftotext -layout "$1" - 2>/dev/null; }
run 0 "graine 42" --fiche 3 --niveau 1 --graine 42 --titre "Contrôle du mardi" -o "$work/a.pdf"
run 0 "graine 42" --fiche 3 --niveau 1 --graine 42 --titre "Contrôle du mardi" -o "$work/b.pdf"
if ! sheet "$work/a.pdf" | grep -qF "Contrôle du mardi"; then
  echo "FAIL: the sheet's title is not in the PDF"
  failures=$((failures + 1))
elif [ "$(sheet "$work/a.pdf" | grep -cE '^ *[1-3]\. ')" -lt 3 ] &&
  [ "$(sheet "$work/a.pdf" | grep -cE '(^| )[1-3][.)] ')" -lt 3 ]; then
  echo "FAIL: the sheet does not number three systems:"
  sheet "$work/a.pdf" | head -40
  failures=$((failures + 1))
elif ! cmp -s <(sheet "$work/a.pdf") <(sheet "$work/b.pdf"); then
  echo "FAIL: the same seed and level wrote two different sheets"
  failures=$((failures + 1))
else
  echo "ok: the sheets read back"
fi
run 2 "duvara~: " --fiche 2 -o "$work/absent/fiche.pdf"
if [ -e "$work/absent" ] || ls "$work"/absent* >/dev/null 2>&1; then
  echo "FAIL: a refused sheet left a file behind"
  failures=$((failures + 1))
fi

# The same options and seed give the same bytes, a teacher's list of systems
# included; a list with a line at fault is refused by its line, and no file
# is written.
printf '# contrôle\n3x+5y=-9 ; 6x-7y=33\n2x+3y=12\n5x-4y=7\n' >"$work/list.txt"
printf '3x+5y=-9 ; 6x-7y=33\n\n2x+4y=6 ; x+2y=3\n' >"$work/fault.txt"
run 0 "graine 9" --fiche 4 --graine 9 --systemes "$work/list.txt" --espace compact --graphes \
  -o "$work/c.pdf"
run 0 "graine 9" --fiche 4 --graine 9 --systemes "$work/list.txt" --espace compact --graphes \
  -o "$work/d.pdf"
if ! cmp -s "$work/c.pdf" "$work/d.pdf"; then
  echo "FAIL: the same options and seed wrote different bytes"
  failures=$((failures + 1))
elif ! sheet "$work/c.pdf" | grep -F "6x-7y=33" >/dev/null; then
  echo "FAIL: the teacher's system is not on the sheet"
  failures=$((failures + 1))
else
  echo "ok: the same options and seed give the same bytes"
fi
run 2 "fault.txt, ligne 3" --fiche 4 --systemes "$work/fault.txt" -o "$work/e.pdf"
if [ -e "$work/e.pdf" ]; then
  echo "FAIL: a list at fault still wrote a sheet"
  failures=$((failures + 1))
fi

# The chapter's systems on a sheet, the key in each method: the notebook's
# lines, and for a system with no solution the key says so and why.
before=$failures
for method in substitution combinaison; do
  run 0 "graine 3" --fiche 40 --niveau seconde --methode "$method" --graine 3 --espace compact \
    -o "$work/$method.pdf"
  # The text as one line, every space alike: the key wraps its sentences.
  key=$(pdftotext "$work/$method.pdf" - 2>/dev/null | sed "s/$nbsp/ /g" | tr -s ' \n' '  ')
  case $method in
    substitution) step="On remplace" ;;
    combinaison) step="membre à membre" ;;
  esac
  for text in "Seconde : tous les systèmes" "méthode par $method" "$step" "S = {(" \
    "impossible, le système n'a pas de solution" "les deux droites sont parallèles" \
    "n'a pas de solution, S = ∅" "Une infinité de solutions : S = {(x ; "; do
    if ! grep -qF -- "$text" <<<"$key"; then
      echo "FAIL: the $method key does not show \"$text\""
      failures=$((failures + 1))
    fi
  done
done
[ "$failures" -eq "$before" ] && echo "ok: the chapter's sheets and their keys"

[ "$failures" -eq 0 ] || exit 1
