#!/usr/bin/env bash
# How long Stop and close take in each state of publishing, on the 4x
# championship of bench/generate.py, and how long feedsmith-publish takes to
# exit on SIGTERM in the middle of its first full pass.
#
#   bash bench/stoptime.sh [BUILD_DIR]...
#
# Each BUILD_DIR holds bench/feedsmith-stoptime and app/feedsmith-publish
# (default: ./build, or $FEEDSMITH_BUILD_DIR), for instance a build of an earlier
# tree; prints one line per build, state and mode with the milliseconds (see
# bench/stoptime.cpp), then the SIGTERM lines: milliseconds to exit, the exit
# code and the temporary files left in the output folder.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d /tmp/feedsmith-stoptime.XXXXXX)"
export FEEDSMITH_DISCOVERY_TARGETS=127.0.0.1
export QT_LOGGING_RULES="default.debug=false"
ftp_pid=""
cleanup() {
    [ -z "$ftp_pid" ] || kill "$ftp_pid" 2>/dev/null || true
    bash "$root/scripts/pgcluster.sh" stop "$work/db" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

builds=("$@")
if [ ${#builds[@]} -eq 0 ]; then
    builds=("${FEEDSMITH_BUILD_DIR:-$root/build}")
    cmake --build "${builds[0]}" -j2 --target feedsmith-stoptime feedsmith-publish >/dev/null
fi

python3 "$root/bench/generate.py" --scale 4 >"$work/competition.sql"
port="$(bash "$root/scripts/pgcluster.sh" start "$work/db" "$work/competition.sql")"

start_ftp() {
    mkdir -p "$work/ftp"
    /usr/bin/python3 "$root/scripts/ftpserver.py" --root "$work/ftp" --port 0 --user bench --password bench \
        --port-file "$work/ftp.port" "$@" >/dev/null 2>&1 &
    ftp_pid=$!
    for _ in $(seq 100); do [ -s "$work/ftp.port" ] && break; sleep 0.1; done
}
stop_ftp() {
    kill "$ftp_pid" 2>/dev/null || true
    wait "$ftp_pid" 2>/dev/null || true
    ftp_pid=""
    rm -rf "$work/ftp" "$work/ftp.port"
}

for build in "${builds[@]}"; do
    bench="$build/bench/feedsmith-stoptime"
    for state in rest reading writing uploading stalled linklost; do
        for mode in stop close; do
            rm -rf "$work/out" && mkdir -p "$work/out"
            args=("$port" 1 "$work/out")
            case "$state" in
            uploading | stalled)
                if [ "$state" = uploading ]; then start_ftp --throttle 200000; else start_ftp --stall-first-stor; fi
                args+=(uploading "$mode" "$(cat "$work/ftp.port")")
                ;;
            linklost) args+=(linklost "$mode" bash "$root/scripts/pgcluster.sh" down "$work/db") ;;
            *) args+=("$state" "$mode") ;;
            esac
            result="$("$bench" "${args[@]}" 2>"$work/stderr")" || { cat "$work/stderr" >&2; exit 1; }
            echo "$build ${result/uploading/$state}"
            [ -z "$ftp_pid" ] || stop_ftp
            [ "$state" != linklost ] || bash "$root/scripts/pgcluster.sh" up "$work/db" >/dev/null
        done
    done

    # SIGTERM one second into the first full pass (reading), and three (writing).
    for delay in 1 3; do
        rm -rf "$work/out" && mkdir -p "$work/out"
        "$build/app/feedsmith-publish" --db-host 127.0.0.1 --db-port "$port" --db-user velodrix \
            --db-password velodrix --competition 1 --out "$work/out" --xml --json >/dev/null 2>&1 &
        pid=$!
        sleep "$delay"
        sent="$(date +%s%N)"
        kill -TERM "$pid"
        code=0
        wait "$pid" || code=$?
        ms=$((($(date +%s%N) - sent) / 1000000))
        left="$(find "$work/out" -name '.*.tmp-*' | wc -l)"
        echo "$build sigterm-after-${delay}s ${ms} exit=${code} temporary-files=${left}"
    done
done
