#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
# Start-up side by side: runs Duvara and the floor (one window, one label)
# in turn, many times, each ended right after its first painted frame, and
# prints for each the median wall time to that frame, CPU time (user + system)
# and peak resident memory, with the ratios to the floor. Two more programs
# tell what part is Duvara's own: the floor loading the two font families
# Duvara's controls ask for (what the fonts alone cost), and the floor
# holding, in plain Qt widgets, the controls the window must have built
# before it is shown (what any program exposing them costs). Runs offscreen and on
# a virtual X server (Xvfb).
#
#   bench/compare_startup.sh [--runs N] [--warmup N] [--build-dir DIR] [--offscreen-only]
#                            [--program PATH] [--instructions]
#
# The build directory must hold a build made with -DDUVARA_BUILD_BENCH=ON
# (Release for meaningful figures); default: build-bench at the top of the tree.
# --program measures another build of Duvara against the same floor (e.g. a
# copy kept from before a change). --instructions also counts, once each under
# valgrind, the instructions each program runs up to its first frame: a figure
# a busy machine does not blur, to tell small changes apart.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build-bench
runs=100
warmup=10
platforms=(offscreen xvfb)
program_override=
instructions=0

while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --warmup) warmup=$2; shift 2 ;;
    --build-dir) build=$2; shift 2 ;;
    --offscreen-only) platforms=(offscreen); shift ;;
    --program) program_override=$2; shift 2 ;;
    --instructions) instructions=1; shift ;;
    -h | --help) sed -n '4,22p' "$0"; exit 0 ;;
    *) echo "compare_startup: unknown argument: $1" >&2; exit 2 ;;
  esac
done

duvara=${program_override:-$build/src/app/duvara}
floor=$build/bench/floor
measure=$build/bench/startup_measure
# Ends each program at its first frame from outside it.
first_frame=$build/bench/first_frame/libfirst_frame_exit.so
for program in "$duvara" "$floor" "$measure" "$first_frame"; do
  if [ ! -x "$program" ]; then
    echo "compare_startup: $program is missing; build with -DDUVARA_BUILD_BENCH=ON first." >&2
    exit 1
  fi
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Runs a command once; appends "wall_us cpu_us user_us sys_us maxrss_kb" to
# the file given first.
measure_once() {
  local out=$1
  shift
  if ! "$measure" --preload "$first_frame" "$@" >>"$out" 2>"$work/stderr"; then
    echo "compare_startup: $* failed:" >&2
    cat "$work/stderr" >&2
    exit 1
  fi
}

# The median of column $2 of file $1.
median() {
  sort -n -k"$2","$2" "$1" | awk -v c="$2" '{ v[NR] = $c }
    END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Starts a virtual X server on a free display and points DISPLAY at it.
start_xvfb() {
  local fd_file=$work/display
  Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$fd_file" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  local i
  for i in $(seq 100); do
    if [ -s "$fd_file" ]; then break; fi
    sleep 0.05
  done
  if [ ! -s "$fd_file" ]; then
    echo "compare_startup: Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
  fi
  export DISPLAY=:$(head -n1 "$fd_file")
}

# The programs compared, in the order of the table: the floor, the floor with
# the two font families Duvara's controls ask for, the floor holding the
# controls the window must have built before it is shown, in plain Qt
# widgets, and Duvara.
names=(floor "floor+fonts" "floor+controls" duvara)
floor_arguments=("" --same-fonts --same-controls)
run_program() {
  if (($1 < 3)); then
    measure_once "$2" "$floor" ${floor_arguments[$1]}
  else
    measure_once "$2" "$duvara"
  fi
}

compare() {
  local platform=$1
  local i k p
  for p in 0 1 2 3; do : >"$work/$platform-$p"; done
  # Warm-up: the first runs fill the disk cache and fontconfig's caches.
  for ((i = 0; i < warmup; i++)); do
    for p in 0 1 2 3; do run_program "$p" /dev/null; done
  done
  # Rotate which one goes first, so that none always follows another.
  for ((i = 0; i < runs; i++)); do
    for k in 0 1 2 3; do
      p=$(( (i + k) % 4 ))
      run_program "$p" "$work/$platform-$p"
    done
  done

  # The ratios are medians of the ratios within each round: the runs of one
  # round follow each other closely, so a busy machine weighs on both sides of
  # each ratio alike.
  printf '%s, %d runs each, medians\n' "$platform" "$runs"
  printf '  %-15s %14s %12s %14s %24s\n' "" "first frame" "CPU time" "peak RSS" "ratios to floor: CPU, RSS"
  local wall cpu rss cpu_ratio rss_ratio
  for p in 0 1 2 3; do
    wall=$(median "$work/$platform-$p" 1)
    cpu=$(median "$work/$platform-$p" 2)
    rss=$(median "$work/$platform-$p" 5)
    paste -d' ' "$work/$platform-$p" "$work/$platform-0" |
      awk '{ print $2 / $7, $5 / $10 }' >"$work/$platform-$p-ratios"
    cpu_ratio=$(median "$work/$platform-$p-ratios" 1)
    rss_ratio=$(median "$work/$platform-$p-ratios" 2)
    awk -v n="${names[$p]}" -v w="$wall" -v c="$cpu" -v r="$rss" -v cr="$cpu_ratio" \
      -v rr="$rss_ratio" 'BEGIN {
      printf "  %-15s %11.2f ms %9.2f ms %11d KiB %15.3fx %7.3fx\n", n, w / 1000, c / 1000, r, cr, rr
    }'
  done
}

# Instructions run up to the first frame, in the main process (valgrind
# counts user space only).
count_instructions() {
  local platform=$1 p
  local -a command
  printf '%s, instructions to the first frame\n' "$platform"
  local floor_count=
  for p in 0 1 2 3; do
    case $p in
      0) command=("$floor") ;;
      1) command=("$floor" --same-fonts) ;;
      2) command=("$floor" --same-controls) ;;
      3) command=("$duvara") ;;
    esac
    # One file per process: on X11 the D-Bus library may fork a helper, whose
    # count (the parent's until the fork) is not the program's.
    rm -f "$work"/callgrind.*.out
    LD_PRELOAD=$first_frame valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.%p.out" "${command[@]}" \
      >/dev/null 2>"$work/valgrind.log"
    local count
    count=$(cat "$work"/callgrind.*.out | awk '/^summary:/ && $2 > max { max = $2 } END { print max }')
    floor_count=${floor_count:-$count}
    awk -v n="${names[$p]}" -v c="$count" -v f="$floor_count" \
      'BEGIN { printf "  %-15s %14.1f M %10.3fx\n", n, c / 1e6, c / f }'
  done
}

for platform in "${platforms[@]}"; do
  case $platform in
    offscreen)
      # A school monitor's size, as in the window benchmarks: on the default
      # 800 x 800 screen the window would scroll.
      export QT_QPA_PLATFORM=offscreen:configfile=$root/bench/support/screen.json
      compare offscreen
      if ((instructions)); then count_instructions offscreen; fi
      ;;
    xvfb)
      start_xvfb
      export QT_QPA_PLATFORM=xcb
      compare xvfb
      if ((instructions)); then count_instructions xvfb; fi
      kill "$xvfb_pid" 2>/dev/null || true
      wait "$xvfb_pid" 2>/dev/null || true
      xvfb_pid=
      ;;
  esac
done
