#!/usr/bin/env bash
# Installs the Debian packages that building, testing and the demo need.
# Quiet, and a no-op when everything is there already.
set -euo pipefail

packages=(
    build-essential cmake qt6-base-dev qt6-base-dev-tools libqt6sql6-psql libpq-dev libcurl4-openssl-dev
    qt6-l10n-tools qt6-tools-dev qt6-tools-dev-tools libgl-dev postgresql python3-pyftpdlib xvfb
    famfamfam-flag-png chromium nodejs qt6-translations-l10n qtkeychain-qt6-dev gnome-keyring dbus-daemon
    python3-openssl lftp clang libclang-rt-dev lintian python3-jsonschema openssh-server
)
# The browser tests' driver comes from npm (scripts/webdeps.sh); Debian's nodejs
# needs npm beside it, other builds of node bring their own.
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# The tests run sshd privately (scripts/sshserver.sh); the system's ssh
# service that openssh-server brings must neither start now nor at boot.
if [[ " ${missing[*]} " == *" openssh-server "* ]]; then
    $sudo mkdir -p /etc/ssh
    $sudo touch /etc/ssh/sshd_not_to_be_run
fi
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
