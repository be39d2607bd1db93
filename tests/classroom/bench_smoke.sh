#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
# The class benchmark on the fixture's cluster, at a small scale.
set -euo pipefail
bench=$1
# shellcheck disable=SC1090
source "$2"
psql -q -h "$SOCKET" -p "$PORT" -U postgres -d postgres \
  -c "DROP DATABASE IF EXISTS bench_classe WITH (FORCE)" -c "CREATE DATABASE bench_classe" \
  >/dev/null
"$bench" --connexion "host=$SOCKET port=$PORT user=postgres dbname=bench_classe" \
  --eleves 70 --evenements 7000 --postes 3 --seance 300 --repetitions 2
