#!/usr/bin/env bash
# Soak run, all on loopback (not part of CI): the headless publisher follows
# the demo competition played by the simulator, while the database server and
# the FTP server are each stopped for a few seconds several times. At the end
# every local document must equal a fresh --once generation (version files
# aside), every file on the FTP server the local one, and the publisher's peak
# memory must have grown by at most 10 % since the first minute.
#
#   bash scripts/soak.sh [MINUTES]     default 30
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FEEDSMITH_BUILD_DIR:-$root/build}"
minutes="${1:-30}"
duration=$((minutes * 60))
[ "$duration" -ge 120 ] || { echo "at least 2 minutes" >&2; exit 2; }

bash "$root/scripts/build.sh" >/dev/null
export FEEDSMITH_DISCOVERY_TARGETS=127.0.0.1

work="$(mktemp -d /tmp/feedsmith-soak.XXXXXX)"
pids=()
ftp_pid=""
cleanup() {
    for pid in "${pids[@]}" $ftp_pid; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    bash "$root/scripts/pgcluster.sh" stop "$work/db"
    rm -rf "$work"
}
trap cleanup EXIT

port="$(bash "$root/scripts/pgcluster.sh" start "$work/db")"
db=(--db-host 127.0.0.1 --db-port "$port" --db-user velodrix --db-password velodrix)
mkdir -p "$work/out" "$work/ftp"
start_ftp() {
    /usr/bin/python3 "$root/scripts/ftpserver.py" --root "$work/ftp" --port "$1" --user soak --password soak \
        --port-file "$work/ftp.port" >/dev/null 2>>"$work/ftp.log" &
    ftp_pid=$!
    for _ in $(seq 50); do [ -s "$work/ftp.port" ] && break; sleep 0.1; done
}
start_ftp 0
ftp_port="$(cat "$work/ftp.port")"

"$build/app/feedsmith-publish" --competition 1 --out "$work/out" --xml --json "${db[@]}" \
    --ftp-address "127.0.0.1:$ftp_port" --ftp-user soak --ftp-password soak --ftp-remote-dir live \
    --poll-ms 1000 --scan-ms 2000 >"$work/publisher.log" 2>&1 &
publisher=$!
pids+=($publisher)
"$build/tools/simulator/feedsmith-simulator" --competition 1 "${db[@]}" --rate 1 --duration "$duration" \
    >"$work/simulator.log" 2>&1 &
simulator=$!
pids+=($simulator)

peak() { awk '/^VmHWM/ { print $2 }' "/proc/$publisher/status"; }
sleep 60
peak_start="$(peak)"
echo "== $minutes min; publisher pid $publisher, peak RSS after the first minute ${peak_start} kB"

# Outages spread over the run: the database and the FTP server in turn, 5 s each.
outages=$((minutes / 5 > 3 ? minutes / 5 : 3))
gap=$(((duration - 90) / (2 * outages)))
db_outages=0
ftp_outages=0
for i in $(seq "$outages"); do
    sleep "$gap"
    kill -0 "$publisher" || { echo "publisher died" >&2; exit 1; }
    bash "$root/scripts/pgcluster.sh" down "$work/db"
    sleep 5
    bash "$root/scripts/pgcluster.sh" up "$work/db"
    db_outages=$((db_outages + 1))
    sleep "$gap"
    kill "$ftp_pid"; wait "$ftp_pid" 2>/dev/null || true
    sleep 5
    start_ftp "$ftp_port"
    ftp_outages=$((ftp_outages + 1))
    echo "== $(date +%T) outage $i of $outages done (database, then FTP)"
done
wait "$simulator" || true
echo "== simulator done; waiting for the publisher to catch up"

# The feed is left out: a --once run writes it empty by design.
compare_fresh() {
    rm -rf "$work/fresh"
    "$build/app/feedsmith-publish" --competition 1 --out "$work/fresh" --xml --json --once "${db[@]}" >/dev/null
    diff -rq -x '*_version.*' -x 'whatishappening_list.*' -x '.*' "$work/fresh" "$work/out"
}
local_ok=false
for _ in $(seq 30); do
    if compare_fresh >/dev/null 2>&1; then local_ok=true; break; fi
    sleep 2
done
ftp_ok=false
for _ in $(seq 60); do
    if diff -rq -x '.*' "$work/out" "$work/ftp/live" >/dev/null 2>&1; then ftp_ok=true; break; fi
    sleep 2
done
peak_end="$(peak)"
kill -0 "$publisher" && alive=true || alive=false
kill -INT "$publisher" 2>/dev/null || true
wait "$publisher" 2>/dev/null || true

growth=$(((peak_end - peak_start) * 100 / peak_start))
memory_ok=$([ $((peak_end * 10)) -le $((peak_start * 11)) ] && echo true || echo false)
echo "== $minutes min, $db_outages database and $ftp_outages FTP outages, $(grep -c . "$work/simulator.log") simulator lines"
echo "== publisher survived: $alive"
echo "== console: $(grep -c 'database connection lost' "$work/publisher.log") lost, $(grep -c 'database connection restored' "$work/publisher.log") restored, $(grep -c 'Uploaded OK' "$work/publisher.log") uploads"
echo "== local documents equal a fresh generation: $local_ok"
$local_ok || compare_fresh || true
echo "== FTP server equals the local folder: $ftp_ok"
$ftp_ok || diff -rq -x '.*' "$work/out" "$work/ftp/live" || true
echo "== peak RSS ${peak_start} kB after the first minute, ${peak_end} kB at the end (${growth} %): within 10 %: $memory_ok"
$alive && $local_ok && $ftp_ok && $memory_ok
