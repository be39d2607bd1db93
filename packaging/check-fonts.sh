#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
# Run by ctest: every font family the sources ask for by name is found among
# the fonts of the package's dependencies alone, as on a minimal machine
# where the package brought the only fonts. A face asked for that no
# dependency ships would be replaced by whatever fontconfig finds there.
# Arguments: the source folder, the package's Depends field.
set -eu
sources=$1
depends=$2

for tool in fc-match dpkg-query; do
  command -v "$tool" >/dev/null 2>&1 || {
    echo "missing: $tool (scripts/setup.sh installs it)" >&2
    exit 1
  }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The dependencies' font files, and a font configuration that accepts only them.
{
  echo '<?xml version="1.0"?>'
  echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
  echo '<fontconfig><include ignore_missing="yes">/etc/fonts/conf.d</include>'
  echo '<dir>/usr/share/fonts</dir><selectfont><acceptfont>'
  for package in $(printf '%s\n' "$depends" | tr ',' '\n' | sed 's/^ *//;s/[ (].*//' | grep '^fonts-'); do
    if ! dpkg-query -L "$package" >"$work/files" 2>/dev/null; then
      echo "the dependency $package is not installed (scripts/setup.sh installs it)" >&2
      exit 1
    fi
    grep -E '\.(ttf|otf)$' "$work/files" | sed 's|.*|<glob>&</glob>|'
  done
  echo '</acceptfont><rejectfont><glob>*.*</glob></rejectfont></selectfont></fontconfig>'
} >"$work/fonts.conf"

# The families named in QFont constructors, setFamily and the window's MakeFont.
grep -rhoE '(QFont( +[A-Za-z_]+)?[({]|setFamily\(|MakeFont\(|setFamilies\(\{)(QStringLiteral\(|QString::fromLatin1\()?"[^"]+"' \
  "$sources/src" | grep -oE '"[^"]+"' | tr -d '"' | sort -u >"$work/families"
if [ ! -s "$work/families" ]; then
  echo "no font family found in $sources/src" >&2
  exit 1
fi

status=0
while IFS= read -r family; do
  # The two faces of the design that no free package ships, and the
  # metric-compatible ones fontconfig puts in their place.
  case $family in
    "Times New Roman") expected="Liberation Serif" ;;
    "Comic Sans MS") expected="Comic Neue" ;;
    *) expected=$family ;;
  esac
  got=$(FONTCONFIG_FILE=$work/fonts.conf fc-match -f '%{family[0]}' "$family")
  if [ "$got" = "$expected" ]; then
    echo "ok: \"$family\" gives $got"
  else
    echo "FAIL: \"$family\" gives $got, not $expected: no dependency of the package ships it" >&2
    status=1
  fi
done <"$work/families"
exit $status
