#!/usr/bin/env bash
# Installs the browser tests' driver (puppeteer-core, pinned by
# tests/web/package-lock.json) into tests/web/node_modules. It drives the system
# Chromium: no browser is downloaded. A no-op when the lock file is installed already.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$root/tests/web"
stamp="$dir/node_modules/.installed-lock.json"
cmp -s "$dir/package-lock.json" "$stamp" 2>/dev/null && exit 0
export PUPPETEER_SKIP_DOWNLOAD=1
(cd "$dir" && npm ci --ignore-scripts --no-audit --no-fund --no-update-notifier --loglevel=error)
cp "$dir/package-lock.json" "$stamp"
