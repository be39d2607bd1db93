#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
# A throw-away PostgreSQL 15 cluster for the class tests, on a socket in a
# temporary folder and a free TCP port of 127.0.0.1.
#
#   pg_cluster.sh setup STATE      creates and starts a cluster; STATE is a file
#                                  that receives its folder, port and socket
#   pg_cluster.sh stop|start STATE stops or starts it again (the tests stop the
#                                  server in the middle of a lesson)
#   pg_cluster.sh freeze|thaw STATE  stops every process of the server with
#                                  SIGSTOP, or lets them go on (SIGCONT): a
#                                  server that keeps its connections and
#                                  never answers
#   pg_cluster.sh cleanup STATE    stops it and removes its folder
#
# The server refuses to run as root, and tests often run as root: the cluster
# then belongs to a user of its own (nobody), whose commands run through runuser.
set -euo pipefail

command=${1:?setup, start, stop or cleanup}
state=${2:?the state file}
bin=${DUVARA_PG_BIN:-/usr/lib/postgresql/15/bin}

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u nobody -- "$@"
  else
    "$@"
  fi
}

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

load_state() {
  # shellcheck disable=SC1090
  source "$state"
}

case $command in
  setup)
    if [ ! -x "$bin/initdb" ]; then
      echo "PostgreSQL 15 manque ($bin/initdb) : lancez scripts/setup.sh." >&2
      exit 1
    fi
    if [ -f "$state" ]; then
      # A cluster left by an interrupted run: end it first.
      "$0" cleanup "$state" || true
    fi
    dir=$(mktemp -d /tmp/duvara-pg.XXXXXX)
    chmod 755 "$dir"
    mkdir "$dir/data" "$dir/socket" "$dir/log"
    if [ "$(id -u)" -eq 0 ]; then chown nobody "$dir/data" "$dir/socket" "$dir/log"; fi
    port=$(free_port)
    as_owner "$bin/initdb" -D "$dir/data" -U postgres --auth-local=trust --auth-host=scram-sha-256 \
      -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
    cat >>"$dir/data/postgresql.conf" <<CONF
listen_addresses = '127.0.0.1'
port = $port
unix_socket_directories = '$dir/socket'
fsync = off
synchronous_commit = off
full_page_writes = off
max_connections = 200
CONF
    printf 'DIR=%q\nPORT=%q\nSOCKET=%q\n' "$dir" "$port" "$dir/socket" >"$state"
    "$0" start "$state"
    ;;
  start)
    load_state
    as_owner "$bin/pg_ctl" -D "$DIR/data" -l "$DIR/log/server.log" -w -t 60 start >/dev/null ||
      { tail -20 "$DIR/log/server.log" >&2; exit 1; }
    ;;
  stop)
    load_state
    as_owner "$bin/pg_ctl" -D "$DIR/data" -m fast -w -t 60 stop >/dev/null
    ;;
    freeze|thaw)
    load_state
    postmaster=$(head -1 "$DIR/data/postmaster.pid")
    signal=STOP
    [ "$command" = thaw ] && signal=CONT
    # The postmaster and every backend and helper it started.
    kill -s "$signal" "$postmaster" $(pgrep -P "$postmaster" || true)
    ;;
  cleanup)
    [ -f "$state" ] || exit 0
    load_state
    if [ -f "$DIR/data/postmaster.pid" ]; then
      # A test that failed while the server was frozen must not leave it so.
      "$0" thaw "$state" 2>/dev/null || true
      as_owner "$bin/pg_ctl" -D "$DIR/data" -m immediate -w -t 60 stop >/dev/null || true
    fi
    rm -rf "$DIR"
    rm -f "$state"
    ;;
  *)
    echo "pg_cluster.sh: setup, start, stop, freeze, thaw ou cleanup" >&2
    exit 2
    ;;
esac
