#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
# Builds the benchmarks of bench/ in build-bench/ (Release, without tests),
# runs every Google Benchmark program there, then the start-up comparison
# when bench/ has one. Extra arguments go to each Google Benchmark program,
# e.g. scripts/bench.sh --benchmark_repetitions=5
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

duvara_install_missing "${DUVARA_PACKAGES[@]}"

build=${DUVARA_BENCH_BUILD_DIR:-$DUVARA_ROOT/build-bench}
duvara_configure "$build" -DCMAKE_BUILD_TYPE=Release -DDUVARA_BUILD_BENCH=ON \
  -DDUVARA_BUILD_TESTS=OFF -DDUVARA_SANITIZE=OFF
duvara_build "$build"

# bench/ also builds helper programs (a reference window, a timer) that take
# their own arguments; only the programs linked with Google Benchmark are run
# here, recognised by the library they load or the flags they parse.
programs=()
while IFS= read -r candidate; do
  if grep -qaE 'libbenchmark\.so|benchmark_filter' "$candidate"; then
    programs+=("$candidate")
  fi
done < <(find "$build/bench" -path '*/CMakeFiles' -prune -o -type f -executable -print 2>/dev/null | sort)
if [ "${#programs[@]}" -eq 0 ]; then
  echo "duvara: aucun programme de mesure dans $build/bench." >&2
  exit 1
fi

# The window benchmarks need no screen.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
for program in "${programs[@]}"; do
  echo "=== $(basename "$program")"
  "$program" "$@"
done

if [ -x "$DUVARA_ROOT/bench/compare_startup.sh" ]; then
  echo "=== démarrage comparé"
  "$DUVARA_ROOT/bench/compare_startup.sh" --build-dir "$build"
fi
