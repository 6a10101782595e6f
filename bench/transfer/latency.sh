#!/usr/bin/env bash
# Latency from a committed result change in the database to the FTP server's
# file holding it: the demo competition in a private cluster, the headless
# publisher and the loopback test server, per interval pair 20 changes.
#
#   bash bench/transfer/latency.sh BUILD_DIR [CHANGES] ["POLL_MS/SCAN_MS ..."]
#
# Default pairs: "5000/5000 1000/5000 1000/1000".
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:?build directory}" && pwd)
changes=${2:-20}
pairs=${3:-"5000/5000 1000/5000 1000/1000"}
export FEEDSMITH_DISCOVERY_TARGETS=127.0.0.1
work=$(mktemp -d /tmp/feedsmith-latency.XXXXXX)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    bash "$root/scripts/pgcluster.sh" stop "$work/db" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

port=$(bash "$root/scripts/pgcluster.sh" start "$work/db")
mkdir -p "$work/ftp"
/usr/bin/python3 "$root/scripts/ftpserver.py" --root "$work/ftp" --port 0 --user bench --password bench \
    --port-file "$work/ftp.port" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/ftp.port" ] && break; sleep 0.1; done
ftp_port=$(cat "$work/ftp.port")

echo "changes per row: $changes (result 1 of the demo competition, document 1_list.xml)"
printf "%-10s %-10s %8s %8s %8s %10s %10s\n" poll_ms scan_ms p50_s p95_s max_s local_p50 local_p95
for pair in $pairs; do
    poll=${pair%/*}
    scan=${pair#*/}
    rm -rf "$work/out" "$work/ftp/live"
    mkdir -p "$work/out"
    "$build/app/feedsmith-publish" --competition 1 --out "$work/out" \
        --db-host 127.0.0.1 --db-port "$port" --db-user velodrix --db-password velodrix \
        --poll-ms "$poll" --scan-ms "$scan" --ftp-address "127.0.0.1:$ftp_port" --ftp-user bench \
        --ftp-password bench --ftp-remote-dir live >"$work/publish.out" 2>"$work/publish.err" &
    publisher=$!
    pids+=($publisher)
    /usr/bin/python3 "$here/latency.py" --db-port "$port" --server-file "$work/ftp/live/1_list.xml" \
        --local-file "$work/out/1_list.xml" \
        --changes "$changes" --poll-ms "$poll" --scan-ms "$scan"
    kill "$publisher"
    wait "$publisher" || true
done
