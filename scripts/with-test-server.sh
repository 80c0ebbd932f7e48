#!/usr/bin/env bash
# Runs a command against a throwaway PostgreSQL server of its own: initdb (no sync, trust) into a
# temporary folder, the server listening on a Unix socket in that folder only (no network), stopped
# and removed when the command ends. The command finds the server's maintenance database as a
# libpq connection string in LUMIVARTE_TEST_SERVER. Run as root, the server runs as the postgres
# user (root may not run it). Exits 77, which ctest counts as skipped, when there is no server to
# run: no server binaries, or root without a postgres user.
#
#   scripts/with-test-server.sh build/bin/test_data [gtest options]
set -uo pipefail

bin=""
for d in /usr/lib/postgresql/*/bin; do
  [ -x "$d/initdb" ] && [ -x "$d/pg_ctl" ] && bin="$d"
done
if [ -z "$bin" ]; then
  echo "SKIPPED: no PostgreSQL server binaries (Debian's postgresql-15); the server run of the tests is skipped."
  exit 77
fi

as=()
user=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
  if ! id postgres >/dev/null 2>&1; then
    echo "SKIPPED: run as root without a postgres user to run the server as; the server run of the tests is skipped."
    exit 77
  fi
  as=(runuser -u postgres --)
  user=postgres
fi

dir=$(mktemp -d /tmp/lvpg.XXXXXX)
[ "$(id -u)" -eq 0 ] && chown postgres "$dir"
cleanup() {
  "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1
  rm -rf "$dir"
}
trap cleanup EXIT

if ! "${as[@]}" "$bin/initdb" --no-sync -A trust -U "$user" -E UTF8 --locale=C.UTF-8 -D "$dir/data" >"$dir/initdb.log" 2>&1; then
  cat "$dir/initdb.log"
  exit 1
fi
# Durability is of no use to a server thrown away at the end: the tests run faster without it.
opts="-c listen_addresses='' -c unix_socket_directories='$dir' -c fsync=off -c synchronous_commit=off"
opts+=" -c full_page_writes=off -c max_connections=100"
if ! "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 -o "$opts" start >/dev/null; then
  cat "$dir/server.log"
  exit 1
fi

export LUMIVARTE_TEST_SERVER="host=$dir user=$user dbname=postgres"
"$@"
