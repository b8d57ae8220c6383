#!/usr/bin/env bash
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

"$repo/install-deps.sh"
"$here/install-deps.sh"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    ${PYRLAX_SOURCE_DIR:+-DPYRLAX_SOURCE_DIR="$PYRLAX_SOURCE_DIR"} >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null

work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# A free display number.
for n in $(seq 120 220); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || break
done
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=":$n"
for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start" >&2; exit 1; }
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

# The programs see a plain X11 session of their own.
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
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
