#!/usr/bin/env bash
# Latency from a committed result change in the database to the FTP server's
# file holding it: the demo competition in a private cluster, the headless
# publisher and the loopback test server, per interval pair at least 20 changes.
#
#   bash bench/transfer/latency.sh [--outage SECONDS] BUILD_DIR [CHANGES] ["POLL_MS/SCAN_MS ..."]
#
# Default pairs: "5000/5000 1000/5000 1000/1000". With --outage each pair is
# measured twice: with the one target, then with a second target (a second
# loopback server, from a config file's [target second] section) whose server
# is stopped for SECONDS once the initial upload is there and then started
# again on its port. The latency is always the first target's; the second
# row's changes go on until the second server is back, and its last column is
# the time from its return until it holds every file of the output folder.
set -euo pipefail
outage=0
if [ "${1:-}" = --outage ]; then
    outage=${2:?seconds}
    shift 2
fi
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
    [ -s "$work/second.pid" ] && kill "$(cat "$work/second.pid")" 2>/dev/null || true
    wait 2>/dev/null || true
    bash "$root/scripts/pgcluster.sh" stop "$work/db" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

# start_server NAME PORT: the loopback test server on PORT (0: a free one)
# with the folder $work/NAME; its pid in $work/NAME.pid, its port in $work/NAME.port.
start_server() {
    mkdir -p "$work/$1"
    rm -f "$work/$1.port"
    /usr/bin/python3 "$root/scripts/ftpserver.py" --root "$work/$1" --port "$2" --user bench --password bench \
        --port-file "$work/$1.port" >/dev/null 2>&1 &
    echo $! >"$work/$1.pid"
    for _ in $(seq 50); do [ -s "$work/$1.port" ] && return; sleep 0.1; done
    echo "the test server did not start" >&2
    exit 1
}

port=$(bash "$root/scripts/pgcluster.sh" start "$work/db")
start_server ftp 0
pids+=("$(cat "$work/ftp.pid")")
ftp_port=$(cat "$work/ftp.port")

# measure TARGETS POLL SCAN: one row.
measure() {
    local targets=$1 poll=$2 scan=$3 config=() during=() mirror=()
    rm -rf "$work/out" "$work/ftp/live" "$work/second"
    mkdir -p "$work/out"
    if [ "$targets" = 2 ]; then
        start_server second 0
        local second_port
        second_port=$(cat "$work/second.port")
        printf '[target second]\nftp-address = 127.0.0.1:%s\nftp-user = bench\nftp-password = bench\nftp-remote-dir = live\n' \
            "$second_port" >"$work/targets.conf"
        chmod 0600 "$work/targets.conf"
        config=(--config "$work/targets.conf")
        # Exported for the shell that latency.py starts.
        export -f start_server
        export work root
        during=(--during "until [ -s '$work/second/live/1_list.xml' ]; do sleep 0.1; done
            kill \$(cat '$work/second.pid'); sleep $outage; start_server second $second_port")
        mirror=(--mirror "$work/out" "$work/second/live")
    fi
    "$build/app/feedsmith-publish" --competition 1 --out "$work/out" \
        --db-host 127.0.0.1 --db-port "$port" --db-user velodrix --db-password velodrix \
        --poll-ms "$poll" --scan-ms "$scan" --ftp-address "127.0.0.1:$ftp_port" --ftp-user bench \
        --ftp-password bench --ftp-remote-dir live "${config[@]}" >"$work/publish.out" 2>"$work/publish.err" &
    local publisher=$!
    pids+=("$publisher")
    printf "%-8s " "$targets"
    /usr/bin/python3 "$here/latency.py" --db-port "$port" --server-file "$work/ftp/live/1_list.xml" \
        --local-file "$work/out/1_list.xml" --changes "$changes" --poll-ms "$poll" --scan-ms "$scan" \
        "${during[@]}" "${mirror[@]}"
    kill "$publisher"
    wait "$publisher" || true
    if [ -s "$work/second.pid" ]; then
        kill "$(cat "$work/second.pid")" 2>/dev/null || true
        rm -f "$work/second.pid"
    fi
}

echo "changes per row: at least $changes (result 1 of the demo competition, document 1_list.xml of the first target)"
[ "$outage" = 0 ] || echo "targets 2: the second target's server stopped for $outage s, then started again"
printf "%-8s %-10s %-10s %8s %8s %8s %8s %10s %10s %9s\n" targets poll_ms scan_ms changes p50_s p95_s max_s \
    local_p50 local_p95 catch_up
for pair in $pairs; do
    measure 1 "${pair%/*}" "${pair#*/}"
    [ "$outage" = 0 ] || measure 2 "${pair%/*}" "${pair#*/}"
done
