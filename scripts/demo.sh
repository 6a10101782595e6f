#!/usr/bin/env bash
# The demo, all on loopback: a private PostgreSQL with the demo competition, a
# private FTP server, the headless publisher keeping the documents in ./demo-out
# current and uploading them, the results page served on loopback, and the
# competition simulator entering results. Runs until Ctrl-C.
#
#   bash scripts/demo.sh [--duration SECONDS]   headless; the simulator plays for SECONDS
#                                               (default 0: until Ctrl-C), the page stays
#                                               served until Ctrl-C
#   bash scripts/demo.sh --gui                  the window, finding the demo server
#                                               through a discovery responder on loopback,
#                                               with the FTP server and the simulator
#
# The build's output and every program's lines go to log files in the demo's
# log folder (printed), so the screen shows only what to look at.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FEEDSMITH_BUILD_DIR:-$root/build}"
out="${FEEDSMITH_DEMO_OUT:-$root/demo-out}"
gui=false
duration=0
while [ $# -gt 0 ]; do
    case "$1" in
    --gui) gui=true ;;
    --duration) duration="${2:-}"; shift ;;
    *) echo "usage: $0 [--gui] [--duration SECONDS]" >&2; exit 2 ;;
    esac
    shift
done

logs="$build/demo-logs"
mkdir -p "$logs"
targets=(feedsmith-publish feedsmith-simulator)
$gui && targets+=(feedsmith feedsmith-discovery-responder)
echo "== building ${targets[*]} (log: $logs/build.log)"
if ! {
    bash "$root/scripts/setup.sh" &&
        cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${FEEDSMITH_CMAKE_ARGS:-} &&
        cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"
} >"$logs/build.log" 2>&1; then
    tail -n 20 "$logs/build.log" >&2
    echo "== the build failed; the whole log is $logs/build.log" >&2
    exit 1
fi

# Discovery never leaves this machine.
export FEEDSMITH_DISCOVERY_TARGETS=127.0.0.1
# The demo meeting is held at UTC+2: its times of day are shown as there.
export TZ=Europe/Amsterdam

work="$(mktemp -d /tmp/feedsmith-demo.XXXXXX)"
pids=()
cleanup() {
    trap - EXIT INT TERM
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    bash "$root/scripts/pgcluster.sh" stop "$work/db" || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'echo; echo "== demo ended"; exit 0' INT TERM

port="$(bash "$root/scripts/pgcluster.sh" start "$work/db")"
echo "== demo database on 127.0.0.1:$port (user velodrix, password velodrix, competition 1)"
db=(--db-host 127.0.0.1 --db-port "$port" --db-user velodrix --db-password velodrix)

mkdir -p "$work/ftp"
/usr/bin/python3 "$root/scripts/ftpserver.py" --root "$work/ftp" --port 0 --user demo --password demo \
    --port-file "$work/ftp.port" >/dev/null 2>"$logs/ftp.log" &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/ftp.port" ] && break; sleep 0.1; done
ftp_port="$(cat "$work/ftp.port")"
echo "== demo FTP server on 127.0.0.1:$ftp_port (user demo, password demo), uploads into $work/ftp/live"

# One change a second; in the window's demo one every five, so that the
# competition is still on when Start has been pressed.
simulate() {
    "$build/tools/simulator/feedsmith-simulator" --competition 1 "${db[@]}" --rate "$1" --duration "$duration" \
        >"$logs/simulator.log" 2>&1 &
    pids+=($!)
    echo "== the simulator enters results (log: $logs/simulator.log)"
}

if $gui; then
    "$build/tools/discovery-responder/feedsmith-discovery-responder" --name "Demo server" --db-port "$port" \
        >"$logs/discovery.log" 2>&1 &
    pids+=($!)
    simulate 0.2
    echo "== in the window: choose an output folder, FTP address 127.0.0.1:$ftp_port, user demo,"
    echo "   password demo, remote folder live, server \"Demo server\"; press Start"
    display=()
    [ -n "${DISPLAY:-}" ] || display=(xvfb-run -a)
    "${display[@]}" "$build/ui/feedsmith" >"$logs/window.log" 2>&1 || true
    exit 0
fi

# A fresh output folder: files already there at Start count as uploaded before.
rm -rf "$out"
mkdir -p "$out"
"$build/app/feedsmith-publish" --competition 1 --out "$out" --xml --json --web "${db[@]}" \
    --ftp-address "127.0.0.1:$ftp_port" --ftp-user demo --ftp-password demo --ftp-remote-dir live \
    --poll-ms 1000 --scan-ms 2000 >"$logs/publisher.log" 2>&1 &
publisher=$!
pids+=($publisher)
echo "== the publisher keeps $out current and uploads it (log: $logs/publisher.log)"
for _ in $(seq 100); do
    [ -s "$out/menu.json" ] && break
    kill -0 "$publisher" 2>/dev/null || { tail -n 20 "$logs/publisher.log" >&2; exit 1; }
    sleep 0.1
done
simulate 1

# The results page, served on loopback while the competition runs.
web_port="$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')"
/usr/bin/python3 -m http.server "$web_port" --bind 127.0.0.1 --directory "$out" >/dev/null 2>&1 &
pids+=($!)
echo "== Ctrl-C ends the demo"
echo "== the live results page: http://127.0.0.1:$web_port/index.html?poll=2"
wait "$publisher" || true
echo "== the publisher ended; see $logs/publisher.log" >&2
exit 1
