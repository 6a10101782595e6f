#!/usr/bin/env bash
# The initial mirror against a server that streams an endless MLSD listing of
# the remote folder, and against the same server behaving: peak memory and
# wall time of feedsmith-mirrorbench until every file is up.
#
#   bash bench/transfer/hostile.sh BUILD_DIR [LOCAL_DIR]
#
# Without LOCAL_DIR a tree of 140 files (about 48 MB) is generated.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?build directory}" && pwd)
work=$(mktemp -d)
server_pid=""
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

local_dir=${2:-$work/tree}
if [ -z "${2:-}" ]; then
    /usr/bin/python3 "$here/maketree.py" "$local_dir"
    # Documents and images only: what is measured is the listing.
    find "$local_dir" -name '*_version.*' -delete
fi
echo "tree: $(find "$local_dir" -type f | wc -l) files, $(du -sb "$local_dir" | cut -f1) bytes"
printf "%-16s %10s %12s %s\n" server seconds peak_rss_mb result
for mode in behaving endless-listing; do
    rm -rf "$work/root" "$work/port"
    mkdir -p "$work/root/live"
    options=()
    [ "$mode" = endless-listing ] && options=(--endless-listing live)
    /usr/bin/python3 "$here/../../scripts/ftpserver.py" --root "$work/root" --port 0 --user bench --password bench \
        --port-file "$work/port" "${options[@]}" >/dev/null 2>&1 &
    server_pid=$!
    for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
    /usr/bin/time -f "%e %M" -o "$work/time" \
        "$build/bench/transfer/feedsmith-mirrorbench" "$local_dir" "127.0.0.1:$(cat "$work/port")" bench bench live 2 \
        >"$work/out" 2>/dev/null || true
    read -r seconds kilobytes <"$work/time"
    printf "%-16s %10s %12s %s\n" "$mode" "$seconds" "$((kilobytes / 1024))" "$(cut -d' ' -f1-2 "$work/out")"
    kill "$server_pid"
    wait "$server_pid" 2>/dev/null || true
    server_pid=""
done
