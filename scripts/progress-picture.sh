#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
# Makes docs/progres.png, the README's picture of "Mes progrès", from the real
# program on a virtual X server: the program makes the pupils' file, a
# fortnight of one pupil's work is written into it (the same events the
# window writes, from a fixed seed), then the program is run again for that
# pupil and the window is opened from the menu with the keyboard.
#
#   scripts/progress-picture.sh [folder]     (default: docs/)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

out=${1:-$DUVARA_ROOT/docs}
case $out in /*) ;; *) out=$PWD/$out ;; esac
mkdir -p "$out"

duvara_install_missing "${DUVARA_PACKAGES[@]}" sqlite3

build=${DUVARA_BUILD_DIR:-$DUVARA_ROOT/build}
duvara_configure "$build" >/dev/null
cmake --build "$build" --target duvara
program=$build/src/app/duvara

# Élodie's work: two to four exercises a day on seven days; the column often
# missed, the divisions and the substitution now and then, less and less;
# the rest mostly right.
history() {
  awk -v seed=2024 '
    function rnd() { seed = (seed * 1103515245 + 12345) % 2147483648; return seed / 2147483648 }
    function q(s) { return "\047" s "\047" }
    function event(kind, row, verdict, diagnosis, sys, level, elapsed, hint) {
      ++n
      printf "INSERT INTO events(id, exercise_id, pupil_key, pupil_name, machine, at, kind, row, " \
             "verdict, diagnosis, system, level, elapsed_ms, hint_level) VALUES(%s, %s, %s, %s, " \
             "%s, %s, %s, %s, %s, %s, %s, %s, %s, %d);\n",
             q("ev-" n), q(exercise), q("elodie"), q("Élodie"), q("salle-b-12"),
             q(sprintf("%sT%02d:%02d:%02d+01:00", day, 9 + int(minute / 60), minute % 60, n % 60)),
             q(kind), q(row), q(verdict), q(diagnosis), q(sys), level, elapsed, hint
      minute += 1
    }
    BEGIN {
      split("multipliers first_equation second_equation operation column division value " \
            "equation transpose sum second_division second_value couple", rows, " ")
      split("2026-12-01 2026-12-02 2026-12-04 2026-12-07 2026-12-08 2026-12-10 2026-12-14", days, " ")
      split("3x+5y=-9 ; 6x-7y=33|2x-3y=7 ; 5x+2y=8|4x+3y=-2 ; 3x-5y=13|5x-2y=-16 ; 3x+4y=6", systems, "|")
      mistake["column"] = "soustraction d\047\047un négatif"
      mistake["division"] = mistake["second_division"] = "division inversée"
      print "BEGIN;"
      print "INSERT OR IGNORE INTO pupils VALUES(\047elodie\047, \047Élodie\047, \0472026-12-01T09:00:00+01:00\047);"
      total = 0
      for (d = 1; d <= 7; ++d) {
        day = days[d]; minute = 0
        count = 2 + int(rnd() * 3)
        for (e = 1; e <= count; ++e) {
          ++total; exercise = "ex-" total
          progress = total / 24
          event("start", "", "", "", systems[1 + total % 4], total < 8 ? 1 : 2, "NULL", 0)
          for (r = 1; r <= 13; ++r) {
            row = rows[r]
            miss = 0.12 - 0.1 * progress
            if (row == "column") miss = progress > 0.8 ? 0.8 : 0.7
            if (row == "division" || row == "second_division") miss = 0.6 - 0.3 * progress
            if (row == "transpose" || row == "sum") miss = 0.4 - 0.1 * progress
            if (rnd() < miss / 3) event("hint", row, "", "", "", "NULL", "NULL", 1)
            if (rnd() < miss)
              event("answer", row, "mistake", mistake[row] ? mistake[row] : "erreur de calcul", "", "NULL", 20000 + int(rnd() * 40000), 0)
            event("answer", row, "accepted", "", "", "NULL", 8000 + int(rnd() * 30000), 0)
          }
          event("bravo", "", "", "", "", "NULL", "NULL", 0)
        }
      }
      print "COMMIT;"
    }'
}

read -r -d '' session <<'SESSION' || true
set -euo pipefail
program=$1 out=$2 history=$3
export HOME=$(mktemp -d) XDG_CONFIG_HOME= XDG_DATA_HOME=
trap 'rm -rf "$HOME"' EXIT
file=$HOME/.local/share/Duvara/Duvara/duvara.sqlite

# The program makes its file once its window is shown.
"$program" --eleve "Élodie" &
pid=$!
for _ in $(seq 100); do
  sqlite3 "$file" "SELECT version FROM schema_version" 2>/dev/null | grep -q . && break
  sleep 0.1
done
kill "$pid"; wait "$pid" 2>/dev/null || true
sqlite3 "$file" < "$history"

"$program" --eleve "Élodie" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$HOME"' EXIT
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Duvara$' | head -n 1)
sleep 1
# The menu button, then "g", the mnemonic of "Mes progrès…".
xdotool mousemove --window "$wid" 1095 24 click 1
sleep 0.5
xdotool key g
id=$(timeout 10 xdotool search --sync --onlyvisible --name '^Mes progrès$' | head -n 1)
xdotool mousemove 1 1
sleep 1
import -window "$id" "$out/progres.png"
SESSION

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
history > "$scratch/history.sql"
xvfb-run --auto-servernum --server-args="-screen 0 1366x768x24" \
  bash -c "$session" progress "$program" "$out" "$scratch/history.sql"
echo "duvara: image enregistrée dans $out/progres.png"
