#!/usr/bin/env bash
# A throw-away PostgreSQL server for the tests, on loopback only, in a folder of its own.
#   scripts/pg-test-server.sh start <folder> <port> [--durable]   initialises and starts it; prints the
#                                                                 settings line
#   scripts/pg-test-server.sh stop <folder> [--keep]              stops it and removes the folder
# --durable: the settings of a real installation (every commit flushed to the disk), for the benchmarks; a
# folder that holds such a server already is started again as it is (the benchmarks keep their loaded
# libraries there). --keep: the folder stays, for the next start.
# The server runs as an ordinary user: as root, the system user postgres (made by the Debian package).
# Every local connection is trusted except the role memorin_pw, which must give its password; the tests of
# a refused password use it.
set -euo pipefail
action=$1
folder=$2
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -n "$bin" ] || { echo "PostgreSQL is not installed" >&2; exit 1; }

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "$action" in
start)
  port=$3
  durable=${4:-}
  # Durability is of no use for throw-away data; the tests are quicker without it. The benchmarks measure
  # what an installation would see: durable commits, and memory for caching and sorting as a small
  # dedicated server would give.
  if [ "$durable" = --durable ]; then
    settings="-c shared_buffers=256MB -c work_mem=16MB -c maintenance_work_mem=256MB -c max_wal_size=4GB"
  else
    settings="-c fsync=off -c synchronous_commit=off -c full_page_writes=off"
  fi
  mkdir -p "$folder"
  # The server's socket goes into the folder: its whole path, wherever the server process starts.
  folder=$(cd "$folder" && pwd)
  [ "$(id -u)" -eq 0 ] && chown postgres: "$folder"
  fresh=1
  if [ "$durable" = --durable ] && [ -f "$folder/data/PG_VERSION" ]; then
    fresh=0
  else
    as_owner "$bin/initdb" -D "$folder/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >"$folder/initdb.log"
    # The role with a password first: the first line that matches a connection decides.
    hba="$folder/data/pg_hba.conf"
    as_owner sh -c "{ echo 'host all memorin_pw 127.0.0.1/32 scram-sha-256'; cat '$hba'; } > '$hba.new' && mv '$hba.new' '$hba'"
  fi
  as_owner "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -s \
    -o "-c listen_addresses=127.0.0.1 -p $port -k $folder $settings -c max_connections=200" \
    start
  if [ "$fresh" = 1 ]; then
    psql_() { as_owner "$bin/psql" -h 127.0.0.1 -p "$port" -U postgres -v ON_ERROR_STOP=1 -q "$@"; }
    psql_ -d postgres -c "CREATE DATABASE memorin_test"
    psql_ -d postgres -c "CREATE ROLE memorin_pw LOGIN PASSWORD 'spravne-heslo'"
  fi
  echo "host=127.0.0.1 port=$port dbname=memorin_test user=postgres"
  ;;
stop)
  if [ "${3:-}" = --keep ]; then
    [ ! -d "$folder/data" ] || as_owner "$bin/pg_ctl" -D "$folder/data" -m fast -w -s stop || true
  else
    if [ -d "$folder/data" ]; then
      as_owner "$bin/pg_ctl" -D "$folder/data" -m immediate -w -s stop || true
    fi
    rm -rf "$folder"
  fi
  ;;
*)
  echo "usage: $0 start <folder> <port> [--durable] | stop <folder> [--keep]" >&2
  exit 2
  ;;
esac
