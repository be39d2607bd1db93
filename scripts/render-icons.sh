#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
# Renders the PNG icons committed in packaging/icons/png from the SVG drawings.
# Run it only after changing an SVG: the build and the package use the
# committed PNGs and need no SVG renderer. Sizes of 32 px and below come from
# duvara-small.svg, drawn on the pixel grid so the strokes stay sharp.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
duvara_install_missing librsvg2-bin

icons=$DUVARA_ROOT/packaging/icons
for size in 16 22 24 32 48 64 128 256; do
  svg=$icons/duvara.svg
  if [ "$size" -le 32 ]; then
    svg=$icons/duvara-small.svg
  fi
  rsvg-convert --width "$size" --height "$size" "$svg" --output "$icons/png/duvara-$size.png"
done
ls -l "$icons/png"
