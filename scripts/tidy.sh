#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
# Runs clang-tidy (checks in .clang-tidy) on every source file of src/, with
# the compile commands of build/. Any finding makes the script fail.
#
#   scripts/tidy.sh [file...]     (default: every .cpp under src/)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

duvara_install_missing "${DUVARA_PACKAGES[@]}" clang-tidy

build=${DUVARA_BUILD_DIR:-$DUVARA_ROOT/build}
duvara_configure "$build" >/dev/null
# Building first generates the moc and resource files the sources include.
duvara_build "$build"

cd "$DUVARA_ROOT"
if [ "$#" -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files -- 'src/*.cpp')
fi

# One clang-tidy per file, as many at once as there are cores.
printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P "$(nproc)" clang-tidy -p "$build" --quiet --warnings-as-errors='*'
echo "duvara: clang-tidy ne signale rien sur ${#files[@]} fichiers."
