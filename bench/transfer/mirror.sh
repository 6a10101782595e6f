#!/usr/bin/env bash
# Initial mirror of a championship-sized output folder to the loopback FTP
# server: feedsmith's upload worker against lftp's "mirror -R --parallel=2",
# same server, same run, each into a fresh remote folder.
#
#   bash bench/transfer/mirror.sh BUILD_DIR [ROUNDS] [LOCAL_DIR]
#
# Without LOCAL_DIR a tree of 222 files (about 48 MB) is generated.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?build directory}" && pwd)
rounds=${2:-5}
work=$(mktemp -d)
server_pid=""
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

local_dir=${3:-$work/tree}
[ -n "${3:-}" ] || /usr/bin/python3 "$here/maketree.py" "$local_dir"
files=$(find "$local_dir" -type f | wc -l)
bytes=$(du -sb "$local_dir" | cut -f1)

mkdir -p "$work/root"
/usr/bin/python3 "$here/../../scripts/ftpserver.py" --root "$work/root" --port 0 --user bench --password bench \
    --port-file "$work/port" >/dev/null 2>&1 &
server_pid=$!
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
port=$(cat "$work/port")

now() { date +%s.%N; }
echo "tree: $files files, $bytes bytes; $rounds rounds"
printf "%-6s %12s %12s %12s %12s %8s\n" round feedsmith_s lftp_s feedsmith_f/s lftp_f/s ratio
for round in $(seq "$rounds"); do
    start=$(now)
    "$build/bench/transfer/feedsmith-mirrorbench" "$local_dir" "127.0.0.1:$port" bench bench "feedsmith$round" 2 \
        >/dev/null 2>&1
    ours=$(awk "BEGIN { print $(now) - $start }")
    start=$(now)
    lftp -u bench,bench -p "$port" -e "set ftp:ssl-allow no; mirror -R --parallel=2 $local_dir lftp$round; quit" \
        127.0.0.1 >/dev/null 2>&1
    theirs=$(awk "BEGIN { print $(now) - $start }")
    awk -v r="$round" -v o="$ours" -v t="$theirs" -v f="$files" \
        'BEGIN { printf "%-6s %12.3f %12.3f %12.1f %12.1f %8.2f\n", r, o, t, f / o, f / t, o / t }'
done
