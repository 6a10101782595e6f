#!/usr/bin/env bash
# A throw-away PostgreSQL cluster on 127.0.0.1 with the velodrix database.
#
#   pgcluster.sh start DIR [SQL...]   initdb a new cluster, start it on a free port, create
#                                     the roles and database, load db/schema.sql and the
#                                     given SQL files (db/demo.sql when none); prints the
#                                     port and writes it to DIR/port, and the cluster's
#                                     folder to DIR/cluster
#   pgcluster.sh stop DIR             stop the cluster started for DIR and remove both
#   pgcluster.sh down DIR             stop its server at once, as a crash or outage would
#   pgcluster.sh up DIR               start its server again
#
# The cluster itself lives under /tmp, where the server's user can always reach it.
#
# Roles: "postgres" with the monitor's built-in password, and the session user
# "velodrix" with password "velodrix". Passwords are md5.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cmd="${1:-}"
dir="${2:-}"
[ -n "$cmd" ] && [ -n "$dir" ] || { echo "usage: $0 start|stop|down|up DIR [SQL...]" >&2; exit 2; }
shift 2

bindir="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
[ -x "$bindir/initdb" ] || { echo "PostgreSQL server binaries not found" >&2; exit 1; }

# The server refuses to run as root: use the postgres system user then.
as_owner() {
    if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

free_port() {
    /usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'
}

case "$cmd" in
start)
    bash "$0" stop "$dir"
    mkdir -p "$dir"
    cluster="$(mktemp -d /tmp/feedsmith-pg.XXXXXX)"
    echo "$cluster" > "$dir/cluster"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$cluster"
    pwfile="$cluster/pw"
    printf '%s\n' 'kqT#w58Z' > "$pwfile"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$pwfile"
    as_owner "$bindir/initdb" -D "$cluster/data" -U postgres --pwfile="$pwfile" --auth=md5 \
        --encoding=UTF8 --locale=C.UTF-8 >"$cluster/initdb.log" 2>&1 \
        || { cat "$cluster/initdb.log" >&2; exit 1; }
    rm -f "$pwfile"
    port="$(free_port)"
    cat >>"$cluster/data/postgresql.conf" <<CONF
listen_addresses = '127.0.0.1'
port = $port
unix_socket_directories = '$cluster'
password_encryption = md5
fsync = off
synchronous_commit = off
full_page_writes = off
# Time stamps come back with the same offset on every machine.
timezone = 'UTC'
CONF
    as_owner "$bindir/pg_ctl" -D "$cluster/data" -l "$cluster/server.log" -w -t 60 start >/dev/null \
        || { cat "$cluster/server.log" >&2; exit 1; }
    export PGPASSWORD='kqT#w58Z'
    psql=(psql -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$port" -U postgres)
    # The superuser's password again, so that it is stored as md5 too.
    "${psql[@]}" -d postgres >/dev/null <<SQL
ALTER ROLE postgres PASSWORD 'kqT#w58Z';
CREATE ROLE velodrix LOGIN PASSWORD 'velodrix';
CREATE DATABASE velodrix OWNER velodrix;
SQL
    files=("$@")
    [ ${#files[@]} -gt 0 ] || files=("$root/db/demo.sql")
    "${psql[@]}" -d velodrix -f "$root/db/schema.sql" >/dev/null
    for f in "${files[@]}"; do "${psql[@]}" -d velodrix -f "$f" >/dev/null; done
    "${psql[@]}" -d velodrix >/dev/null <<SQL
GRANT ALL ON ALL TABLES IN SCHEMA public TO velodrix;
GRANT ALL ON ALL SEQUENCES IN SCHEMA public TO velodrix;
SQL
    echo "$port" > "$dir/port"
    echo "$port"
    ;;
stop)
    [ -f "$dir/cluster" ] || exit 0
    cluster="$(cat "$dir/cluster")"
    case "$cluster" in /tmp/feedsmith-pg.*) ;; *) echo "not a cluster of ours: $cluster" >&2; exit 1 ;; esac
    if [ -d "$cluster/data" ]; then
        as_owner "$bindir/pg_ctl" -D "$cluster/data" -m fast -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$cluster"
    rm -f "$dir/cluster" "$dir/port"
    rmdir "$dir" 2>/dev/null || true
    ;;
down|up)
    cluster="$(cat "$dir/cluster")"
    if [ "$cmd" = down ]; then
        as_owner "$bindir/pg_ctl" -D "$cluster/data" -m immediate -w stop >/dev/null
    else
        as_owner "$bindir/pg_ctl" -D "$cluster/data" -l "$cluster/server.log" -w -t 60 start >/dev/null
    fi
    ;;
*)
    echo "usage: $0 start|stop|down|up DIR [SQL...]" >&2
    exit 2
    ;;
esac
