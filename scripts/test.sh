#!/usr/bin/env bash
# Installs, builds and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FEEDSMITH_BUILD_DIR:-$root/build}"
bash "$root/scripts/build.sh"
bash "$root/scripts/webdeps.sh"
cd "$build"
ctest --output-on-failure "$@"
