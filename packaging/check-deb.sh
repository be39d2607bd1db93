#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
# Run by ctest: builds the .deb from the build directory with cpack, checks
# what a Debian system expects of it, and has lintian judge it. Any error
# (E:) or warning (W:) fails; notes (I:, P:) do not. Exits 77, which ctest
# counts as skipped, where a tool is missing.
# Arguments: cpack, the build's CPackConfig.cmake, a scratch folder, the
# packaging sources (changelog, duvara.1, duvara-classe.1).
set -eu
cpack=$1
config=$2
scratch=$3
sources=$4

for tool in "$cpack" dpkg-deb dpkg-shlibdeps lintian; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (scripts/setup.sh installs it)"
    exit 77
  fi
done

rm -rf "$scratch"
mkdir -p "$scratch"
if ! "$cpack" -G DEB --config "$config" -B "$scratch" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  exit 1
fi
deb=$(find "$scratch" -maxdepth 1 -name '*.deb' | head -n 1)
if [ -z "$deb" ]; then
  echo "cpack wrote no .deb in $scratch" >&2
  exit 1
fi
echo "package: $deb"

status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}

# The window's faces must be there even where recommended packages are not
# installed.
depends=$(dpkg-deb -f "$deb" Depends)
for font in fonts-liberation fonts-comic-neue; do
  printf '%s\n' "$depends" | grep -qE "(^|, )$font(,|$| )" || fail "Depends lacks $font: $depends"
done

contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/duvara ./usr/bin/duvara-classe ./usr/share/doc/duvara/copyright \
  ./usr/share/doc/duvara/changelog.gz ./usr/share/man/man1/duvara.1.gz \
  ./usr/share/man/man1/duvara-classe.1.gz; do
  printf '%s\n' "$contents" | grep -q " $path\$" || fail "$path is not in the package"
done

# The changelog's latest entry and the manual page name the version the
# package carries.
version=$(dpkg-deb -f "$deb" Version)
logged=$(sed -n '1s/^duvara (\([^)]*\)).*/\1/p' "$sources/changelog")
[ "$logged" = "$version" ] || fail "the changelog's latest version is '$logged', the package's $version"
for page in duvara duvara-classe; do
  title=$(printf '%s' "$page" | tr 'a-z-' 'A-Z-' | sed 's/-/\\\\-/')
  grep -q "^\.TH $title 1 .*\"Duvara $version\"" "$sources/$page.1" ||
    fail "the .TH line of $page.1 does not name Duvara $version"
done

lintian --tag-display-limit 0 "$deb" >"$scratch/lintian.txt" 2>"$scratch/lintian.err" || true
cat "$scratch/lintian.txt"
if grep -q '^[EW]: ' "$scratch/lintian.txt"; then
  fail "lintian reports errors or warnings (above)"
fi
# lintian that could not run reports nothing: that is not a pass.
if grep -qiE '^(error|fatal)|died|not a debian package' "$scratch/lintian.err"; then
  cat "$scratch/lintian.err" >&2
  fail "lintian did not run"
fi
exit $status
