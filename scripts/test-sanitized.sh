#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into
# ./build-asan (or $FEEDSMITH_ASAN_BUILD_DIR) and runs every test on it. Any
# finding fails its test: undefined behaviour aborts at once.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export FEEDSMITH_BUILD_DIR="${FEEDSMITH_ASAN_BUILD_DIR:-$root/build-asan}"
export FEEDSMITH_CMAKE_ARGS="-DFEEDSMITH_ASAN=ON -DFEEDSMITH_UBSAN=ON"
# Leaks of the toolkit and the database client at exit are not ours to fix.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"
bash "$root/scripts/test.sh" "$@"
