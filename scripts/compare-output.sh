#!/usr/bin/env bash
# Compares what two builds of feedsmith-publish write: every competition of the
# demo and of the test fixtures (or of the SQL files given), --once --xml --json,
# file by file. Version files are compared with their time stamps blanked.
#
#   compare-output.sh OLD_PUBLISH NEW_PUBLISH [SQL...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
old="$1"; new="$2"; shift 2
sqls=("$@")
[ ${#sqls[@]} -gt 0 ] || sqls=("$root/db/demo.sql" "$root"/tests/*/fixture.sql)

work="$(mktemp -d)"
trap 'bash "$root/scripts/pgcluster.sh" stop "$work/db" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
export PGPASSWORD='kqT#w58Z'
failed=0
for sql in "${sqls[@]}"; do
    port="$(bash "$root/scripts/pgcluster.sh" start "$work/db" "$sql")"
    db=(--db-host 127.0.0.1 --db-port "$port" --db-user velodrix --db-password velodrix)
    ids="$(psql -X -At -h 127.0.0.1 -p "$port" -U postgres -d velodrix -c "SELECT id FROM competitions ORDER BY id")"
    [ -n "$ids" ] || echo "no competition: ${sql#"$root/"}"
    for id in $ids; do
        for build in old new; do
            out="$work/$build"; rm -rf "$out"; mkdir -p "$out"
            binary="$old"; [ "$build" = new ] && binary="$new"
            "$binary" --competition "$id" --out "$out" --once --xml --json "${db[@]}" >/dev/null 2>&1 || true
            find "$out" -name '*_version.*' -exec sed -i -E 's/[0-9]{10,}/TIME/g' {} +
        done
        files="$(find "$work/new" -type f | wc -l)"
        if diff -r "$work/old" "$work/new" >"$work/diff" 2>&1; then
            echo "same: ${sql#"$root/"} competition $id ($files files)"
        else
            echo "DIFFERENT: ${sql#"$root/"} competition $id"; grep -E "^(diff|[0-9]+[acd,0-9]*$)" "$work/diff" | head -20; failed=1
        fi
    done
    bash "$root/scripts/pgcluster.sh" stop "$work/db" >/dev/null
done
exit $failed
