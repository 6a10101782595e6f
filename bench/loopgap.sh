#!/usr/bin/env bash
# The main thread's longest event-loop gap while Publisher writes the generated
# championship (Start) and while the database server is stopped for 10 s during
# a full pass.
#
#   bash bench/loopgap.sh [LOOPGAP_BINARY]...
#
# Each binary is a feedsmith-loopgap (default: the one of ./build, or
# $FEEDSMITH_BUILD_DIR), for instance one built against an earlier tree; prints
# one line per binary: the binary, then the two gaps in milliseconds.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FEEDSMITH_BUILD_DIR:-$root/build}"
work="$(mktemp -d /tmp/feedsmith-loopgap.XXXXXX)"
export FEEDSMITH_DISCOVERY_TARGETS=127.0.0.1
export QT_LOGGING_RULES="default.debug=false"
cleanup() {
    bash "$root/scripts/pgcluster.sh" stop "$work/db" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

binaries=("$@")
if [ ${#binaries[@]} -eq 0 ]; then
    cmake --build "$build" -j2 --target feedsmith-loopgap >/dev/null
    binaries=("$build/bench/feedsmith-loopgap")
fi

python3 "$root/bench/generate.py" --scale 1 >"$work/competition.sql"
bindir="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)"
for binary in "${binaries[@]}"; do
    port="$(bash "$root/scripts/pgcluster.sh" start "$work/db" "$work/competition.sql")"
    cluster="$(cat "$work/db/cluster")"
    pgctl=("$bindir/pg_ctl" -D "$cluster/data" -l "$cluster/server.log" -w -m immediate)
    [ "$(id -u)" -eq 0 ] && pgctl=(runuser -u postgres -- "${pgctl[@]}")
    rm -rf "$work/out" && mkdir -p "$work/out"
    gaps="$("$binary" "$port" 1 "$work/out" "${pgctl[@]}" 2>"$work/stderr" | awk '/^(start|outage) / {printf "%s ", $2}')" \
        || { cat "$work/stderr" >&2; exit 1; }
    echo "$binary $gaps"
    bash "$root/scripts/pgcluster.sh" stop "$work/db" >/dev/null
done
