#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
# Installs, on Debian 12, whatever Duvara needs and is not installed yet.
# run.sh and test.sh source this file so the package lists live in one
# place; it can also be run on its own.
#
#   scripts/setup.sh                 install everything (the program and its tests)
#   scripts/setup.sh --programme     install only what building and running the program needs
#   duvara_install_missing pkg...    (once sourced) install extra tools on demand

# What building and running the program needs: run.sh installs these alone.
DUVARA_BUILD_PACKAGES=(
  cmake
  g++
  ninja-build
  qt6-base-dev
  # Each pupil's work is kept in an SQLite file through Qt SQL (its headers
  # come with qt6-base-dev): the driver is a package of its own.
  libqt6sql6-sqlite
  # The class database is reached through Qt's PostgreSQL driver, a plugin
  # loaded at run time.
  libqt6sql6-psql
  # Exact rationals for the notebook's judge: GMP's C++ classes.
  libgmp-dev
  # libpq's headers: the class library reads a connection text with libpq's
  # own parser to name a mistake in it (or refuse a password) in French.
  libpq-dev
  # The window asks for "Times New Roman" and "Comic Sans MS"; fontconfig maps
  # them to these metric-compatible fonts, so captions keep the designed widths.
  fonts-liberation
  fonts-comic-neue
  # The panel, the plot, "Mes progrès" and the sheets' small print ask for
  # DejaVu Sans by name.
  fonts-dejavu-core
  # Qt's own dialogs (files, printing) and standard buttons in French.
  qt6-translations-l10n
)

# What the tests and the benchmarks add: test.sh installs these as well.
DUVARA_TEST_PACKAGES=(
  libgtest-dev
  libbenchmark-dev
  # The real-binary test and the screenshot drive the program on a virtual X
  # server and compare captures of it (import, compare, identify).
  xvfb
  xauth
  xdotool
  x11-utils
  # The window tests run a second time on a virtual X server, under a window
  # manager as on a pupil's desktop: windows are activated and shortcuts
  # reach them as they do there.
  openbox
  imagemagick
  # The worksheet test turns the PDF into text (pdftotext) and a picture (pdftoppm).
  poppler-utils
  # The record's CSV is read back by Python's csv module, a reader not our
  # own; the documented examples are gathered and run by a Python script.
  python3
  # The PostgreSQL 15 server the class tests start a throw-away cluster of.
  postgresql
  # The font test asks fontconfig (fc-match) which face each family named
  # in the sources gives among the package's fonts.
  fontconfig
  # The sources keep the layout of .clang-format (a test checks it).
  clang-format
  # Packaging: checks the desktop entry, computes the .deb's Depends, and
  # judges the .deb as Debian does (lintian).
  desktop-file-utils
  dpkg-dev
  file
  lintian
  # The accessibility tests read the real program as a screen reader does:
  # a private session bus (dbus-run-session, dbus-send), the accessibility
  # bus and its registry (at-spi2-core), and the desktop's own client
  # library for Python (python3-pyatspi, with its introspection data).
  dbus-daemon
  dbus-bin
  at-spi2-core
  python3-pyatspi
  gir1.2-atspi-2.0
  # The screen reader itself, run by hand to hear what a pupil hears
  # (tests/a11y/hear.py); speech-dispatcher comes with it.
  orca
)

DUVARA_PACKAGES=("${DUVARA_BUILD_PACKAGES[@]}" "${DUVARA_TEST_PACKAGES[@]}")

# Prints the packages of the arguments that dpkg does not report as installed.
duvara_missing_packages() {
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      printf '%s\n' "$pkg"
    fi
  done
}

# Installs the packages of the arguments that are missing. apt-get update runs
# only when something has to be installed, so a ready machine needs no network.
duvara_install_missing() {
  local missing
  mapfile -t missing < <(duvara_missing_packages "$@")
  if [ "${#missing[@]}" -eq 0 ]; then
    return 0
  fi

  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "duvara: paquets manquants : ${missing[*]}" >&2
      echo "duvara: installez-les en root (apt-get install ${missing[*]}) ou installez sudo." >&2
      return 1
    fi
    sudo=(sudo)
  fi

  echo "duvara: installation de : ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q &&
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
      apt-get install -y -q -o Dpkg::Use-Pty=0 "${missing[@]}" </dev/null
}

# Configures a build directory if needed. Ninja is used for a new directory
# only: a directory already configured keeps its generator, because CMake
# refuses to switch generators in place.
duvara_configure() {
  local dir=$1
  shift
  local generator=()
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    generator=(-G Ninja)
  fi
  cmake -S "$DUVARA_ROOT" -B "$dir" "${generator[@]}" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "$@"
}

duvara_build() {
  cmake --build "$1" --parallel "$(nproc)"
}

DUVARA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Run directly rather than sourced: install the project's packages.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  case ${1:-} in
    --programme) duvara_install_missing "${DUVARA_BUILD_PACKAGES[@]}" ;;
    "") duvara_install_missing "${DUVARA_PACKAGES[@]}" ;;
    *)
      echo "usage : scripts/setup.sh [--programme]" >&2
      exit 2
      ;;
  esac
fi
