#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
# Installs what is missing, then builds Duvara and runs the whole test suite
# twice: a normal build in build/, and an AddressSanitizer +
# UndefinedBehaviorSanitizer build in build-asan/. Exits non-zero if anything fails.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

duvara_install_missing "${DUVARA_PACKAGES[@]}"

build=${DUVARA_BUILD_DIR:-$DUVARA_ROOT/build}
build_asan=${DUVARA_ASAN_BUILD_DIR:-$DUVARA_ROOT/build-asan}

echo "=== Build normal ($build)"
# The normal build also builds the benchmarks, so their short smoke runs here.
duvara_configure "$build" -DDUVARA_BUILD_TESTS=ON -DDUVARA_SANITIZE=OFF -DDUVARA_BUILD_BENCH=ON
duvara_build "$build"
ctest --test-dir "$build" --output-on-failure --no-tests=error -j2

echo "=== Build avec sanitizers ($build_asan)"
duvara_configure "$build_asan" -DDUVARA_BUILD_TESTS=ON -DDUVARA_SANITIZE=ON
duvara_build "$build_asan"
(
  export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
  export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
  # Leaks reported inside system libraries (fontconfig, X, plugin loading)
  # are theirs, not ours; the file lists only those.
  export LSAN_OPTIONS=suppressions=$DUVARA_ROOT/scripts/lsan.supp:print_suppressions=0
  ctest --test-dir "$build_asan" --output-on-failure --no-tests=error -j2
)

echo "=== Tous les tests sont passés (build normal et build avec sanitizers)."
