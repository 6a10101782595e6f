#!/usr/bin/env bash
# Benchmark of the generation passes on generated championships.
#
#   bash bench/run.sh [OLD_BUILD_DIR]
#
# For 1x, 2x and 4x the championship of bench/generate.py it loads the competition
# into a private cluster (with pg_stat_statements) and measures, for a full
# generation and for a rewrite of the largest event: wall time of the pass,
# statements sent, peak RSS of the process, files and bytes in the output folder.
# With OLD_BUILD_DIR (a build of an earlier version, with bench/passbench.cpp) it
# measures that build too. Writes docs/performance.md and docs/performance.png.
#
# Environment: FEEDSMITH_BUILD_DIR (default ./build), BENCH_SCALES (default "1 2 4"),
# BENCH_OLD_LABEL (what the table calls OLD_BUILD_DIR's rows, default "per-row"),
# BENCH_EARLIER (result lines of an earlier run to add to the table, e.g. of an
# older build that is no longer at hand).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FEEDSMITH_BUILD_DIR:-$root/build}"
old="${1:-}"
scales="${BENCH_SCALES:-1 2 4}"
work="$(mktemp -d /tmp/feedsmith-bench.XXXXXX)"
export FEEDSMITH_DISCOVERY_TARGETS=127.0.0.1
export QT_LOGGING_RULES="default.debug=false"

cleanup() {
    bash "$root/scripts/pgcluster.sh" stop "$work/db" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

cmake --build "$build" -j2 --target feedsmith-passbench feedsmith-benchplot >/dev/null
[ -z "$old" ] || cmake --build "$old" -j2 --target feedsmith-passbench >/dev/null

bindir="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)"
as_owner() {
    if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
export PGPASSWORD='kqT#w58Z'

results="$work/results.tsv"
: >"$results"
[ -z "${BENCH_EARLIER:-}" ] || grep -P '^\d+\t' "$BENCH_EARLIER" >>"$results"
for scale in $scales; do
    python3 "$root/bench/generate.py" --scale "$scale" >"$work/competition.sql"
    port="$(bash "$root/scripts/pgcluster.sh" start "$work/db" "$work/competition.sql")"
    cluster="$(cat "$work/db/cluster")"
    printf "shared_preload_libraries = 'pg_stat_statements'\npg_stat_statements.track = all\n" \
        >>"$cluster/data/postgresql.conf"
    as_owner "$bindir/pg_ctl" -D "$cluster/data" -l "$cluster/server.log" -w restart >/dev/null
    psql=(psql -X -q -At -h 127.0.0.1 -p "$port" -U postgres -d velodrix)
    "${psql[@]}" -c "CREATE EXTENSION pg_stat_statements"
    size="$("${psql[@]}" -c "SELECT pg_size_pretty(pg_database_size('velodrix'))")"
    counts="$("${psql[@]}" -F' ' -c "SELECT (SELECT count(*) FROM events), (SELECT count(*) FROM rounds),
        (SELECT count(*) FROM heats), (SELECT count(*) FROM participations), (SELECT count(*) FROM results),
        (SELECT count(*) FROM participants), (SELECT count(*) FROM athletes), (SELECT count(*) FROM photofinishimages)")"
    event="$("${psql[@]}" -c "SELECT r.event FROM participations p, rounds r WHERE p.round = r.id
        GROUP BY r.event ORDER BY count(*) DESC, r.event LIMIT 1")"

    for variant in set-based "${BENCH_OLD_LABEL:-per-row}"; do
        if [ "$variant" != set-based ]; then
            [ -n "$old" ] || continue
            bench="$old/bench/feedsmith-passbench"
        else
            bench="$build/bench/feedsmith-passbench"
        fi
        out="$work/out-$variant"
        rm -rf "$out"
        mkdir -p "$out"
        for pass in full event; do
            args=("$port" 1 "$out")
            [ "$pass" = event ] && args+=("$event")
            "${psql[@]}" -c "SELECT pg_stat_statements_reset()" >/dev/null
            ms="$(/usr/bin/time -f '%M %U %S' -o "$work/rss" "$bench" "${args[@]}" 2>"$work/stderr")" \
                || { cat "$work/stderr" >&2; exit 1; }
            statements="$("${psql[@]}" -c "SELECT coalesce(sum(calls), 0) FROM pg_stat_statements
                WHERE dbid = (SELECT oid FROM pg_database WHERE datname = 'velodrix')
                AND query NOT LIKE '%pg_stat_statements%'")"
            server="$("${psql[@]}" -c "SELECT round(coalesce(sum(total_exec_time), 0)::numeric / 1000, 2)
                FROM pg_stat_statements WHERE dbid = (SELECT oid FROM pg_database WHERE datname = 'velodrix')
                AND query NOT LIKE '%pg_stat_statements%'")"
            distinct="$("${psql[@]}" -c "SELECT count(*) FROM pg_stat_statements
                WHERE dbid = (SELECT oid FROM pg_database WHERE datname = 'velodrix')
                AND query NOT LIKE '%pg_stat_statements%'")"
            if [ "$pass" = full ]; then
                files="$(find "$out" -type f | wc -l)"
                bytes="$(find "$out" -type f -printf '%s\n' | awk '{s += $1} END {print s}')"
            else
                files="$(find "$out" -maxdepth 1 -type f -name "${event}_*" | wc -l)"
                bytes="$(find "$out" -maxdepth 1 -type f -name "${event}_*" -printf '%s\n' | awk '{s += $1} END {print s}')"
            fi
            read -r rss_kb user system < <(tail -n 1 "$work/rss")
            cpu="$(awk -v u="$user" -v s="$system" 'BEGIN {print u + s}')"
            printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$scale" "$variant" "$pass" "$ms" "$statements" \
                "$distinct" "$rss_kb" "$files" "$bytes" "$size" "$counts" "$cpu" "$server" | tee -a "$results"
        done
    done
    bash "$root/scripts/pgcluster.sh" stop "$work/db"
done

# The plot: wall time per series over the sizes.
awk -F'\t' '{printf "%s %s\t%s\t%.3f\n", $2, $3, $1, $4 / 1000}' "$results" >"$work/plot.tsv"
"$build/bench/feedsmith-benchplot" "$work/plot.tsv" "$root/docs/performance.png"

{
    cat <<'EOF'
# Performance of the generation passes

Measured with `bash bench/run.sh OLD_BUILD_DIR` on the development machine (2 shared
cores, PostgreSQL 15 on loopback, fsync off). The competition is the generated
championship of `bench/generate.py` (40 events, 127 rounds, 498 heats of 8 lanes,
4,005 participations, 300 athletes, 60 photo-finish images) at 1x, 2x and 4x.
"per-row" is the reading before the pass snapshot (one statement per row and
section); "per-lookup" loads each pass's rows in one read-only repeatable-read
transaction with one statement per lookup and round of the walk, and holds them
as lists of variants; "set-based" reads all lookups of a round of the walk in
one statement (and a walk's related lookups in the same round), holds the rows
packed into bytes, and writes the team points JSON team by team.

- *full*: every document of the competition into an empty folder (what Start and
  `--once` do); *event*: the files of the largest event rewritten into the same
  folder afterwards (a live change).
- *time*: wall time of the pass inside the process; *statements*: calls counted
  by `pg_stat_statements` (including the session's set-up), with the number of
  distinct statements in brackets; *RSS*: peak resident set of the process.

| size | reading | pass | time (s) | CPU (s) | server (s) | statements | peak RSS (MB) | files | bytes | database |
|---|---|---|---:|---:|---:|---:|---:|---:|---:|---|
EOF
    sort -t"$(printf '\t')" -k1,1n -k3,3 -k2,2r "$results" | awk -F'\t' '{printf "| %sx | %s | %s | %.2f | %s | %s | %s (%s) | %.1f | %s | %s | %s |\n", $1, $2, $3, $4 / 1000, ($12 == "" ? "-" : $12), ($13 == "" ? "-" : $13), $5, $6, $7 / 1024, $8, $9, $10}'
    cat <<'EOF'

![Wall time of the passes](performance.png)
EOF
} >"$root/docs/performance.md"
echo "written: docs/performance.md, docs/performance.png"
