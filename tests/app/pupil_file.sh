#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
# The pupils' file as the built program writes it, on a virtual X server:
# the file is made under $XDG_DATA_HOME once the window is shown, "Nouveau
# système" and "Quitter" leave the pupil's name and the start in it, and a
# damaged file met at start is set aside, never deleted, a new one begun.
# Two programs open at once for the same pupil both write to the file.
#
#   pupil_file.sh <path to duvara>
set -uo pipefail

program=${1:?usage: pupil_file.sh <path to duvara>}
# shellcheck source=../support/x_server.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/x_server.sh"
x_server_needs Xvfb xdpyinfo xdotool python3

work=$(mktemp -d)
duvara_pid=
second_pid=
cleanup() {
  [ -n "$duvara_pid" ] && kill "$duvara_pid" 2>/dev/null
  [ -n "$second_pid" ] && kill "$second_pid" 2>/dev/null
  x_server_stop
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "pupil_file: $*"
  [ -s "$work/duvara.log" ] && cat "$work/duvara.log"
  exit 1
}

x_server_start 1280x800
export XDG_DATA_HOME=$work/data HOME=$work XDG_CONFIG_HOME=$work/config
file=$XDG_DATA_HOME/Duvara/Duvara/duvara.sqlite

# Waits for the program of pid $1 to end after Quitter, with status 0.
ended() {
  for _ in $(seq 100); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$1" 2>/dev/null && fail "still running 10 seconds after Quitter"
  wait "$1" || fail "exit status $? after Quitter"
}

# Runs the program for "Élodie Test": Nouveau système, then Quitter.
session() {
  "$program" --eleve "Élodie Test" >"$work/duvara.log" 2>&1 &
  duvara_pid=$!
  local wid
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Duvara$' 2>/dev/null | head -n 1)
  [ -n "$wid" ] || fail "no visible window titled Duvara"
  for _ in $(seq 100); do
    [ -s "$file" ] && break
    sleep 0.1
  done
  [ -s "$file" ] || fail "no pupils' file under XDG_DATA_HOME after the first frame"
  # The server hands the two clicks over in order: the exercise starts
  # before Quitter is read.
  xdotool mousemove --window "$wid" 88 24 click 1   # "Nouveau système"
  xdotool mousemove --window "$wid" 928 24 click 1  # "Quitter"
  ended "$duvara_pid"
  duvara_pid=
}

session
# The journal is folded into the file when the last connection closes.
grep -aq "Élodie Test" "$file" || fail "the pupil's name is not in the file"
grep -aq "start" "$file" || fail "no start of an exercise in the file"

head -c 8192 /dev/urandom >"$file"
rm -f "$file-wal" "$file-shm"
cp "$file" "$work/noise"
session
aside=$(ls "$file".endommagee-* 2>/dev/null | head -n 1)
[ -n "$aside" ] || fail "the damaged file was not set aside"
cmp -s "$aside" "$work/noise" || fail "the set-aside file is not the damaged one"
grep -aq "Élodie Test" "$file" || fail "no new file begun after the damaged one"

# Two programs for the same pupil, both open: each starts an exercise and
# quits, and the file holds both starts (SQLite locks the file for each
# write; a writer that meets the other's lock waits for it).
starts() {
  python3 -c 'import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
print(db.execute("SELECT COUNT(DISTINCT exercise_id) FROM events WHERE kind = ?", ("start",)).fetchone()[0])' "$file"
}
before=$(starts) || fail "the file cannot be read by sqlite3"
"$program" --eleve "Élodie Test" >"$work/duvara.log" 2>&1 &
duvara_pid=$!
"$program" --eleve "Élodie Test" >"$work/second.log" 2>&1 &
second_pid=$!
windows=
for _ in $(seq 200); do
  mapfile -t windows < <(xdotool search --onlyvisible --name '^Duvara$' 2>/dev/null)
  [ "${#windows[@]}" -ge 2 ] && break
  sleep 0.1
done
[ "${#windows[@]}" -ge 2 ] || fail "two programs did not both open their window"
# With no window manager both windows sit at 0,0: each is raised before it
# is clicked, so that the click reaches it.
for wid in "${windows[@]:0:2}"; do
  xdotool windowraise "$wid" mousemove --window "$wid" 88 24 click 1  # "Nouveau système"
done
for wid in "${windows[@]:0:2}"; do
  xdotool windowraise "$wid" mousemove --window "$wid" 928 24 click 1  # "Quitter"
done
ended "$duvara_pid"
ended "$second_pid"
duvara_pid= second_pid=
after=$(starts)
[ "$after" -eq $((before + 2)) ] ||
  fail "two programs for one pupil: $((after - before)) starts written, not 2 ($(cat "$work/second.log"))"
echo "pupil_file: the file is made, written, and a damaged one set aside; two programs both write"
