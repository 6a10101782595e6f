#!/usr/bin/env bash
# Compares the documents two builds write for the same data, byte for byte
# (version files by their shape only: they carry the time of writing).
#
#   bash bench/compare-output.sh OLD_PUBLISH NEW_PUBLISH SQL_FILE COMPETITION...
#
# Loads SQL_FILE into a private cluster, runs each program with --once --xml
# --json for each competition into a folder of its own and compares the trees.
# Exits 1 when they differ.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
old="$1"
new="$2"
sql="$3"
shift 3
work="$(mktemp -d /tmp/feedsmith-compare.XXXXXX)"
export FEEDSMITH_DISCOVERY_TARGETS=127.0.0.1
export QT_LOGGING_RULES="default.debug=false"

cleanup() {
    bash "$root/scripts/pgcluster.sh" stop "$work/db" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

port="$(bash "$root/scripts/pgcluster.sh" start "$work/db" "$sql")"
db=(--db-host 127.0.0.1 --db-port "$port" --db-user velodrix --db-password velodrix)

# Version files hold a time stamp in milliseconds; everything else must be equal.
normalise() {
    find "$1" -type f -name '*_version.*' -exec sed -i -E 's/[0-9]{13}/TIMESTAMP/' {} +
}

status=0
for competition in "$@"; do
    for program in old new; do
        binary="$old"
        [ "$program" = new ] && binary="$new"
        mkdir -p "$work/$program/$competition"
        "$binary" --competition "$competition" --out "$work/$program/$competition" --xml --json --once "${db[@]}" \
            >"$work/$program-$competition.log" 2>&1
        normalise "$work/$program/$competition"
    done
    files="$(find "$work/new/$competition" -type f | wc -l)"
    if diff -r "$work/old/$competition" "$work/new/$competition" >"$work/diff" 2>&1; then
        echo "competition $competition of $(basename "$sql"): $files files identical"
    else
        echo "competition $competition of $(basename "$sql"): DIFFERENT"
        head -n 40 "$work/diff"
        status=1
    fi
done
exit $status
