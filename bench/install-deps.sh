#!/usr/bin/env bash
# Installs what the benchmarks need on top of the program's own install-deps.sh:
# the X extension headers the observer is built against. Safe to run again.
set -euo pipefail

packages=(libx11-dev libxdamage-dev libxfixes-dev libxtst-dev)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ "${#missing[@]}" -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo=sudo
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
