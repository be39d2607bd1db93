#!/usr/bin/env bash
# Puts the licence and copyright lines at the top of every source file the
# repository tracks, as KDE's code carries them:
#
#   // SPDX-License-Identifier: GPL-3.0-or-later
#   // SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#
# on the C++ files under src/, tests/ and bench/, and the same after "# " on
# the shell scripts and CMake files (after the "#!" line of a script). A file
# that already has an SPDX-License-Identifier line is left as it is, so the
# script can be run again after files are added.
#
#   scripts/add-spdx.sh           add the lines where they are missing
#   scripts/add-spdx.sh --check   only list the files without them (status 1 if any)
set -euo pipefail

readonly LICENSE_LINE='SPDX-License-Identifier: GPL-3.0-or-later'
readonly COPYRIGHT_LINE='SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>'

check=false
case "${1:-}" in
  --check) check=true ;;
  "") ;;
  *)
    echo "usage: $0 [--check]" >&2
    exit 2
    ;;
esac

cd "$(dirname "${BASH_SOURCE[0]}")/.."

# Tracked files only: build folders and scratch files are never touched.
cpp_files() {
  git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h'
}
hash_files() {
  git ls-files -- '*.sh' '*CMakeLists.txt' '*.cmake'
}

has_spdx() {
  head -n 5 -- "$1" | grep -q 'SPDX-License-Identifier:'
}

# Writes the two lines, with their comment mark, at the top of the file, or
# after its first line when that is a "#!" line.
add_header() {
  local file=$1 mark=$2
  local tmp
  tmp=$(mktemp "${file}.spdx.XXXXXX")
  {
    if head -n 1 -- "$file" | grep -q '^#!'; then
      head -n 1 -- "$file"
      printf '%s %s\n%s %s\n' "$mark" "$LICENSE_LINE" "$mark" "$COPYRIGHT_LINE"
      tail -n +2 -- "$file"
    else
      printf '%s %s\n%s %s\n' "$mark" "$LICENSE_LINE" "$mark" "$COPYRIGHT_LINE"
      cat -- "$file"
    fi
  } >"$tmp"
  # Keep the file's mode (scripts stay executable).
  chmod --reference="$file" "$tmp"
  mv -- "$tmp" "$file"
}

missing=0
process() {
  local mark=$1 file
  while IFS= read -r file; do
    [ -f "$file" ] || continue
    has_spdx "$file" && continue
    if $check; then
      echo "$file"
      missing=1
    else
      add_header "$file" "$mark"
      echo "added: $file"
    fi
  done
}

process '//' < <(cpp_files)
process '#' < <(hash_files)

if $check && [ "$missing" -ne 0 ]; then
  exit 1
fi
exit 0
