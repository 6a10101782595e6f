#!/usr/bin/env bash
# Initial mirror of a championship-sized output folder to a private loopback
# OpenSSH server (scripts/sshserver.sh, needs root): feedsmith's upload worker
# over SFTP against lftp's "mirror -R --parallel=2" over SFTP, same server,
# same run, each into a fresh folder of the login folder.
#
#   bash bench/transfer/sftpmirror.sh BUILD_DIR [ROUNDS] [LOCAL_DIR]
#
# Without LOCAL_DIR a tree of 222 files (about 48 MB) is generated. feedsmith
# logs in with the password, lftp (through ssh) with the account's key. The
# last line gives the medians of the rounds.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?build directory}" && pwd)
rounds=${2:-3}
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

mkdir -p "$work/root" "$work/ssh"
bash "$here/../../scripts/sshserver.sh" --work "$work/ssh" --root "$work/root" --password bench >"$work/port" &
server_pid=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
port=$(head -n 1 "$work/port")
for _ in $(seq 100); do
    ssh-keyscan -p "$port" -t ed25519 127.0.0.1 >"$work/known_hosts" 2>/dev/null && [ -s "$work/known_hosts" ] && break
    sleep 0.1
done
ssh="ssh -a -x -i $work/ssh/user_key -o UserKnownHostsFile=$work/known_hosts -o StrictHostKeyChecking=yes"

now() { date +%s.%N; }
echo "tree: $files files, $bytes bytes; $rounds rounds"
printf "%-6s %12s %12s %12s %12s %8s\n" round feedsmith_s lftp_s feedsmith_f/s lftp_f/s ratio
for round in $(seq "$rounds"); do
    start=$(now)
    "$build/bench/transfer/feedsmith-mirrorbench" "$local_dir" "sftp://127.0.0.1:$port" feeder bench \
        "feedsmith$round" 2 "$work/known_hosts" >"$work/ours.log" 2>&1
    ours=$(awk "BEGIN { print $(now) - $start }")
    grep -q "files $files/$files " "$work/ours.log" || { cat "$work/ours.log"; exit 1; }
    start=$(now)
    lftp -e "set sftp:connect-program '$ssh'; mirror -R --parallel=2 $local_dir lftp$round; quit" \
        "sftp://feeder:x@127.0.0.1:$port" >/dev/null 2>&1
    theirs=$(awk "BEGIN { print $(now) - $start }")
    [ "$(find "$work/root/lftp$round" -type f | wc -l)" -eq "$files" ] || { echo "lftp did not mirror every file"; exit 1; }
    awk -v r="$round" -v o="$ours" -v t="$theirs" -v f="$files" \
        'BEGIN { printf "%-6s %12.3f %12.3f %12.1f %12.1f %8.2f\n", r, o, t, f / o, f / t, o / t }'
    echo "$ours $theirs" >>"$work/times"
done
median() { sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ours=$(awk '{ print $1 }' "$work/times" | median)
theirs=$(awk '{ print $2 }' "$work/times" | median)
ratio=$(awk '{ print $1 / $2 }' "$work/times" | median)
awk -v o="$ours" -v t="$theirs" -v f="$files" -v q="$ratio" \
    'BEGIN { printf "%-6s %12.3f %12.3f %12.1f %12.1f %8.2f\n", "median", o, t, f / o, f / t, q }'
