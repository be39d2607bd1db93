#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
# Installs what is missing, builds Duvara in build/ and starts it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

duvara_install_missing "${DUVARA_PACKAGES[@]}"

build=${DUVARA_BUILD_DIR:-$DUVARA_ROOT/build}
duvara_configure "$build"
duvara_build "$build"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "duvara: aucun écran graphique (DISPLAY n'est pas défini)." >&2
  echo "duvara: lancez ce script depuis une session graphique, ou essayez : xvfb-run $0" >&2
  exit 1
fi
exec "$build/src/app/duvara"
