#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds pyrlax, the bare Qt program and the observer in Release, runs them on
# a private Xvfb with openbox and prints the benchmark table.
#   bench/run.sh [RUNS]     RUNS: alternating start-up runs of each (default 21)
# Environment: BENCH_BUILD (build folder, default build-bench at the repo root),
# PYRLAX_SOURCE_DIR (the tree to measure, default this repository).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)
runs=${1:-21}
build=${BENCH_BUILD:-$repo/build-bench}

"$here/install-deps.sh" # the program's packages and the observer's headers
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    ${PYRLAX_SOURCE_DIR:+-DPYRLAX_SOURCE_DIR="$PYRLAX_SOURCE_DIR"} >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null

# The same private Xvfb and openbox as the end-to-end tests, stopped by
# process id when this script ends; the table of the windows is the one the
# observer was built with (bench/CMakeLists.txt).
export PYRLAX_WINDOW_TABLE=$build/windows.tsv
source "$repo/tests/e2e/lib.sh" "$build/pyrlax/pyrlax"
e2e_start_x
unset SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS
export BENCH_RAW="$build/raw"
mkdir -p "$BENCH_RAW"

cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
version() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null || echo '?'; }
echo "Machine: $(nproc) CPUs, $cpu; Xvfb $(version xvfb) 1024x768x24, openbox $(version openbox);" \
    "Qt $(qtpaths6 --qt-version 2>/dev/null || echo '?')"
echo
"$build/observer" all "$build/pyrlax/pyrlax" "$build/bare" "$runs" 2>"$build/observer.log" ||
    { cat "$build/observer.log" >&2; exit 1; }
echo
echo "(raw samples: $BENCH_RAW; progress log: $build/observer.log)"
