#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
# Run by ctest: every option that "duvara --help" lists is documented in the
# manual page, so that an option added to the program is not forgotten there.
# Arguments: the program, the manual page's source.
set -eu
program=$1
page=$2

help=$(QT_QPA_PLATFORM=offscreen "$program" --help)
options=$(printf '%s\n' "$help" | grep -oE '^  +(-[a-z], )?--[a-z-]+' | grep -oE -- '--[a-z-]+')
if [ -z "$options" ]; then
  echo "no option found in the help of $program" >&2
  exit 1
fi
# groff writes "-" as "\-" in the page's source.
status=0
for option in $options; do
  escaped=$(printf '%s' "$option" | sed 's/-/\\\\-/g')
  if ! grep -q -- "$escaped" "$page"; then
    echo "$option is in the help but not in $page" >&2
    status=1
  fi
done
exit $status
