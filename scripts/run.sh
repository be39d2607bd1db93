#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
# Installs what the program needs and is missing, builds the program alone
# (no test, no benchmark) in build-run/ and starts it. The tests' packages
# and programs are test.sh's: a classroom machine needs none of them.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

duvara_install_missing "${DUVARA_BUILD_PACKAGES[@]}"

build=${DUVARA_RUN_BUILD_DIR:-$DUVARA_ROOT/build-run}
duvara_configure "$build" -DDUVARA_BUILD_TESTS=OFF -DDUVARA_BUILD_BENCH=OFF -DDUVARA_SANITIZE=OFF
cmake --build "$build" --target duvara --parallel "$(nproc)"

# Without a display the program says so in French, and how to make a sheet.
exec "$build/src/app/duvara" "$@"
