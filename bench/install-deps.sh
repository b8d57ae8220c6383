#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the benchmarks need on top of the program's own packages: the
# X extension headers the observer is built against. Safe to run again.
set -euo pipefail
exec "$(dirname "$0")/../install-deps.sh" libx11-dev libxdamage-dev libxfixes-dev libxtst-dev
