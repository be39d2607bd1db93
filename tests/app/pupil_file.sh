#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
# The pupils' file as the built program writes it, on a virtual X server:
# the file is made under $XDG_DATA_HOME once the window is shown, "Nouveau
# système" and "Quitter" leave the pupil's name and the start in it, and a
# damaged file met at start is set aside, never deleted, a new one begun.
#
#   pupil_file.sh <path to duvara>
#
# Exits 77 (ctest's skip code) when Xvfb or xdotool is missing.
set -uo pipefail

program=${1:?usage: pupil_file.sh <path to duvara>}
readonly skip=77
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "pupil_file: $tool is missing; skipped"; exit "$skip"; }
done

work=$(mktemp -d)
xvfb_pid=
duvara_pid=
cleanup() {
  [ -n "$duvara_pid" ] && kill "$duvara_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "pupil_file: $*"
  [ -s "$work/duvara.log" ] && cat "$work/duvara.log"
  exit 1
}

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb gave no display number"
export DISPLAY=:$(head -n 1 "$work/display") QT_QPA_PLATFORM=xcb
export XDG_DATA_HOME=$work/data HOME=$work XDG_CONFIG_HOME=$work/config
file=$XDG_DATA_HOME/Duvara/Duvara/duvara.sqlite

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
  xdotool mousemove --window "$wid" 88 24 click 1   # "Nouveau système"
  sleep 0.5
  xdotool mousemove --window "$wid" 928 24 click 1  # "Quitter"
  for _ in $(seq 100); do
    kill -0 "$duvara_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$duvara_pid" 2>/dev/null && fail "still running 10 seconds after Quitter"
  wait "$duvara_pid" || fail "exit status $? after Quitter"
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
echo "pupil_file: the file is made, written, and a damaged one set aside"
