#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) into ./build-fuzz and runs each for a bounded
# number of executions, starting from its seed corpus in fuzz/corpus.
#
#   scripts/fuzz.sh [RUNS]     RUNS per target, default 1000000
#
# A target stops after $FEEDSMITH_FUZZ_SECONDS (default 3600) if its runs are
# not done by then: fuzz_ftpreplies opens loopback connections for every input
# and needs about 40 min of CPU for a million runs, more than the hour when the
# machine is busy with other work.
#
# A crash leaves its input in build-fuzz/crashes/<target>/ and fails the
# script; turn it into a table case of the subsystem's test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-1000000}"
build="${FEEDSMITH_FUZZ_BUILD_DIR:-$root/build-fuzz}"
bash "$root/scripts/setup.sh"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DFEEDSMITH_FUZZ=ON -DBUILD_TESTING=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" -j2 --target fuzz_discovery fuzz_changes fuzz_config fuzz_mlsd fuzz_ftpreplies

status=0
for target in discovery changes config mlsd ftpreplies; do
    corpus="$build/corpus/$target"
    crashes="$build/crashes/$target"
    mkdir -p "$corpus" "$crashes"
    cp -n "$root/fuzz/corpus/$target/"* "$corpus/"
    echo "== fuzz_$target: $runs runs"
    if ! "$build/fuzz/fuzz_$target" -runs="$runs" -max_total_time="${FEEDSMITH_FUZZ_SECONDS:-3600}" \
        -max_len=4096 -print_final_stats=1 \
        -artifact_prefix="$crashes/" "$corpus" 2>"$build/fuzz_$target.log"; then
        status=1
    fi
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)|^(==|SUMMARY)' \
        "$build/fuzz_$target.log" || true
    ls "$crashes"
done
exit $status
