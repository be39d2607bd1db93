#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
# Makes docs/vue-classe.png, the README's picture of the teacher's class view,
# from the real program on a virtual X server: a throw-away PostgreSQL
# cluster, a class database made by `duvara --initialiser`, a lesson of eight
# pupils written into it (through the same triggers the senders' rows go
# through), then Duvara joined to it with --base-classe and the view opened
# from the menu with the keyboard.
#
#   scripts/class-picture.sh [folder]     (default: docs/)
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

scratch=$(mktemp -d)
chmod 755 "$scratch"
cluster=$DUVARA_ROOT/tests/classroom/pg_cluster.sh
trap '"$cluster" cleanup "$scratch/state"; rm -rf "$scratch"' EXIT
"$cluster" setup "$scratch/state"
# shellcheck disable=SC1091
source "$scratch/state"
psql -q -h "$SOCKET" -p "$PORT" -U postgres -d postgres -c "CREATE DATABASE classe_5e"
connection="host=$SOCKET port=$PORT user=postgres dbname=classe_5e"
"$program" --base-classe "$connection" --initialiser

# The lesson: each pupil a few exercises, each step right or missed with a
# chance of the pupil's own, the column and the divisions missed more.
psql -q -h "$SOCKET" -p "$PORT" -U postgres -d classe_5e <<'SQL'
SELECT setseed(0.2024);
DO $$
DECLARE
  names text[] := ARRAY['Alice', 'Brahim', 'Chloé', 'Dylan', 'Emma', 'Farid', 'Inès', 'Lucas'];
  skill text[] := ARRAY['multipliers', 'first_equation', 'second_equation', 'operation', 'column',
                        'division', 'value', 'transpose', 'sum', 'couple'];
  diag text[] := ARRAY['erreur de calcul', 'erreur de signe', 'soustraction d''un négatif',
                       'division inversée', 'opération sans annulation'];
  p int; e int; s int; ex text; t timestamptz; miss float;
BEGIN
  FOR p IN 1 .. array_length(names, 1) LOOP
    t := now() - interval '50 minutes' + p * interval '20 seconds';
    FOR e IN 1 .. 2 + p % 4 LOOP
      ex := gen_random_uuid()::text;
      INSERT INTO events (id, classe, exercise_id, pupil_key, pupil_name, machine, at, kind, system, level)
      VALUES (ex::uuid, '5e A', ex, lower(names[p]), names[p], 'salle-b-' || p, t, 'start',
              '3x+5y=-9 ; 6x-7y=33', 2);
      FOR s IN 1 .. array_length(skill, 1) LOOP
        t := t + interval '40 seconds';
        miss := 0.05 * p;
        IF skill[s] IN ('column', 'division') THEN miss := miss + 0.3; END IF;
        IF random() < miss / 2 THEN
          INSERT INTO events (id, classe, exercise_id, pupil_key, pupil_name, at, kind, step, hint_level)
          VALUES (gen_random_uuid(), '5e A', ex, lower(names[p]), names[p], t, 'hint', skill[s], 1);
        END IF;
        IF random() < miss THEN
          INSERT INTO events (id, classe, exercise_id, pupil_key, pupil_name, at, kind, step, verdict, diagnosis, answer)
          VALUES (gen_random_uuid(), '5e A', ex, lower(names[p]), names[p], t, 'answer', skill[s],
                  'mistake', CASE skill[s] WHEN 'column' THEN diag[3] WHEN 'division' THEN diag[4]
                                           WHEN 'operation' THEN diag[5] ELSE diag[1 + (p + s) % 2] END,
                  CASE skill[s] WHEN 'column' THEN '0 ; +3 ; -51' WHEN 'division' THEN '17:-51'
                                WHEN 'multipliers' THEN '3 ; —' WHEN 'first_equation' THEN '6x+10y=-9'
                                WHEN 'second_equation' THEN '6x-7y=-33' WHEN 'couple' THEN '(-3 ; 2)'
                                WHEN 'operation' THEN 'J''additionne membre à membre.'
                                ELSE '-' || (p % 5 + 2)::text END);
        END IF;
        INSERT INTO events (id, classe, exercise_id, pupil_key, pupil_name, at, kind, step, verdict)
        VALUES (gen_random_uuid(), '5e A', ex, lower(names[p]), names[p], t + interval '5 seconds',
                'answer', skill[s], 'accepted');
      END LOOP;
      IF e < 2 + p % 4 OR p % 3 <> 0 THEN
        INSERT INTO events (id, classe, exercise_id, pupil_key, pupil_name, at, kind)
        VALUES (gen_random_uuid(), '5e A', ex, lower(names[p]), names[p], t + interval '10 seconds', 'bravo');
      END IF;
    END LOOP;
  END LOOP;
END $$;
SQL

read -r -d '' session <<'SESSION' || true
set -euo pipefail
program=$1 out=$2 connection=$3
export HOME=$(mktemp -d) XDG_CONFIG_HOME= XDG_DATA_HOME=
mkdir -p "$HOME/.config/Duvara"
printf '[classe]\nnom=5e A\n' > "$HOME/.config/Duvara/Duvara.conf"
"$program" --eleve "Professeur" --base-classe "$connection" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$HOME"' EXIT
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Duvara$' | head -n 1)
sleep 1
# The menu button, then "u", the mnemonic of "Vue de la classe…".
xdotool mousemove --window "$wid" 1095 24 click 1
sleep 0.5
xdotool key u
id=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vue de la classe 5e A$' | tail -n 1)
xdotool mousemove 1 1
sleep 1.5
import -window "$id" "$out/vue-classe.png"
SESSION

xvfb-run --auto-servernum --server-args="-screen 0 1366x768x24" \
  bash -c "$session" picture "$program" "$out" "$connection"
echo "duvara: image enregistrée dans $out/vue-classe.png"
