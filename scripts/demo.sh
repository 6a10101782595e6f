#!/usr/bin/env bash
# The demo, all on loopback: a private PostgreSQL with the demo competition, a
# private FTP server, the headless publisher keeping the documents in ./demo-out
# current and uploading them, the results page served on loopback, and the
# competition simulator entering results.
#
#   bash scripts/demo.sh [--duration SECONDS]   headless (default 60 s of competition)
#   bash scripts/demo.sh --gui                  the window, finding the demo server
#                                               through a discovery responder on loopback
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FEEDSMITH_BUILD_DIR:-$root/build}"
out="${FEEDSMITH_DEMO_OUT:-$root/demo-out}"
gui=false
duration=60
while [ $# -gt 0 ]; do
    case "$1" in
    --gui) gui=true ;;
    --duration) duration="$2"; shift ;;
    *) echo "usage: $0 [--gui] [--duration SECONDS]" >&2; exit 2 ;;
    esac
    shift
done

bash "$root/scripts/build.sh"
# Discovery never leaves this machine.
export FEEDSMITH_DISCOVERY_TARGETS=127.0.0.1

work="$(mktemp -d /tmp/feedsmith-demo.XXXXXX)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    bash "$root/scripts/pgcluster.sh" stop "$work/db"
    rm -rf "$work"
}
trap cleanup EXIT

port="$(bash "$root/scripts/pgcluster.sh" start "$work/db")"
echo "== demo database on 127.0.0.1:$port (user velodrix, password velodrix, competition 1)"
db=(--db-host 127.0.0.1 --db-port "$port" --db-user velodrix --db-password velodrix)

if $gui; then
    "$build/tools/discovery-responder/feedsmith-discovery-responder" --name "Demo server" --db-port "$port" &
    pids+=($!)
    echo "== the window finds \"Demo server\"; choose an output folder and press Start"
    display=()
    [ -n "${DISPLAY:-}" ] || display=(xvfb-run -a)
    "${display[@]}" "$build/ui/feedsmith"
    exit 0
fi

# A fresh output folder: files already there at Start count as uploaded before.
rm -rf "$out"
mkdir -p "$out" "$work/ftp"
/usr/bin/python3 "$root/scripts/ftpserver.py" --root "$work/ftp" --port 0 --user demo --password demo \
    --port-file "$work/ftp.port" >/dev/null 2>"$work/ftp.log" &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/ftp.port" ] && break; sleep 0.1; done
ftp_port="$(cat "$work/ftp.port")"
echo "== demo FTP server on 127.0.0.1:$ftp_port, uploads into $work/ftp/live"

"$build/app/feedsmith-publish" --competition 1 --out "$out" --xml --json --web "${db[@]}" \
    --ftp-address "127.0.0.1:$ftp_port" --ftp-user demo --ftp-password demo --ftp-remote-dir live \
    --poll-ms 1000 --scan-ms 2000 &
publisher=$!
pids+=($publisher)
sleep 3

# The results page, served on loopback while the competition runs.
web_port="$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')"
/usr/bin/python3 -m http.server "$web_port" --bind 127.0.0.1 --directory "$out" >/dev/null 2>&1 &
pids+=($!)
echo "== the live results page: http://127.0.0.1:$web_port/index.html?poll=2"

echo "== the simulator plays the competition for $duration s; watch the documents being rewritten"
"$build/tools/simulator/feedsmith-simulator" --competition 1 "${db[@]}" --rate 1 --duration "$duration"

echo "== waiting for the uploads to catch up"
same=false
for _ in $(seq 60); do
    # The lock file of the running publisher is the one file that stays local.
    if diff -r -x .feedsmith.lock "$out" "$work/ftp/live" >/dev/null 2>&1; then same=true; break; fi
    sleep 1
done
kill -INT "$publisher"
wait "$publisher" || true
echo "== documents in $out:"
ls "$out"
if $same; then
    echo "== the FTP server holds exactly the local documents and images"
else
    echo "== the FTP server differs from the local documents:"
    diff -rq "$out" "$work/ftp/live" || true
    exit 1
fi
