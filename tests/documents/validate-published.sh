#!/usr/bin/env bash
# Publishes every competition of the demo, of the test fixtures and of a
# generated championship with the given feedsmith-publish and validates every
# JSON document against its schema in docs/schema.
#
#   validate-published.sh PUBLISH
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
publish="$1"
work="$(mktemp -d)"
trap 'bash "$root/scripts/pgcluster.sh" stop "$work/db" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
export PGPASSWORD='kqT#w58Z'
python3 "$root/docs/schema/schemas.py" --check
python3 "$root/bench/generate.py" >"$work/championship.sql"
for sql in "$root/db/demo.sql" "$root"/tests/*/fixture.sql "$work/championship.sql"; do
    port="$(bash "$root/scripts/pgcluster.sh" start "$work/db" "$sql")"
    ids="$(psql -X -At -h 127.0.0.1 -p "$port" -U postgres -d velodrix -c "SELECT id FROM competitions ORDER BY id")"
    for id in $ids; do
        out="$work/out/$(basename "$sql" .sql)-$(basename "$(dirname "$sql")")-$id"
        mkdir -p "$out"
        "$publish" --competition "$id" --out "$out" --once --xml --json --db-host 127.0.0.1 --db-port "$port" \
            --db-user velodrix --db-password velodrix >/dev/null
    done
    bash "$root/scripts/pgcluster.sh" stop "$work/db" >/dev/null
done
python3 "$root/tests/documents/validatedocuments.py" "$work/out"
