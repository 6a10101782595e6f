#!/usr/bin/env bash
# Installs what is missing and builds into ./build (or $FEEDSMITH_BUILD_DIR);
# $FEEDSMITH_CMAKE_ARGS adds configure options (the sanitized build).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FEEDSMITH_BUILD_DIR:-$root/build}"
bash "$root/scripts/setup.sh"
# shellcheck disable=SC2086
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${FEEDSMITH_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$(nproc)"
