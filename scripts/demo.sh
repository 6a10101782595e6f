#!/usr/bin/env bash
# The demo: a private PostgreSQL on loopback with the demo competition, and the
# headless publisher writing its documents into ./demo-out.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FEEDSMITH_BUILD_DIR:-$root/build}"
out="${FEEDSMITH_DEMO_OUT:-$root/demo-out}"
bash "$root/scripts/build.sh"

db="$(mktemp -d /tmp/feedsmith-demo-db.XXXXXX)"
cleanup() { bash "$root/scripts/pgcluster.sh" stop "$db"; }
trap cleanup EXIT
port="$(bash "$root/scripts/pgcluster.sh" start "$db")"
echo "demo database on 127.0.0.1:$port"

mkdir -p "$out"
"$build/app/feedsmith-publish" --competition 1 --out "$out" --xml --json \
    --db-host 127.0.0.1 --db-port "$port" --db-user velodrix --db-password velodrix --once
echo "documents written to $out"
