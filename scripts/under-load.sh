#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The end-to-end tests on a busy machine: builds as the test command does,
# then runs the e2e suite RUNS times (default 20), one test per core as the
# test command runs them, while stress-ng keeps every core busy. Prints each
# run's failures and a summary; the exit status is non-zero when any test
# failed. The output of a failed run (with the program's and the X servers'
# logs) is kept in build/under-load/. Long, so not part of scripts/test.sh.
#   scripts/under-load.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
jobs=$(nproc)
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || {
    echo "usage: $0 [RUNS]" >&2
    exit 2
}
command -v stress-ng >/dev/null || {
    echo "under-load: stress-ng is missing (./install-deps.sh stress-ng installs it)" >&2
    exit 1
}

cmake -S . -B build -DPYRLAX_WERROR=ON >/dev/null
cmake --build build -j"$jobs" >/dev/null
logs=build/under-load
rm -rf "$logs"
mkdir -p "$logs"

stress-ng --cpu "$jobs" --quiet &
stress=$!
trap 'kill "$stress" 2>/dev/null || true; wait "$stress" 2>/dev/null || true' EXIT
echo "under-load: $runs runs of the e2e suite at -j$jobs beside stress-ng --cpu $jobs"

declare -A failed_tests=()
failures=0
failed_runs=0
for run in $(seq "$runs"); do
    start=$SECONDS
    log=$logs/run-$run.log
    if ctest --test-dir build -L e2e -j"$jobs" --output-on-failure >"$log" 2>&1; then
        echo "run $run: passed in $((SECONDS - start)) s"
        rm -f "$log"
        continue
    fi
    # ctest's closing list: "  12 - e2e.menu_test (Failed)".
    mapfile -t names < <(sed -n '/tests FAILED:/,$s/^[[:space:]]*[0-9]* - \([^ ]*\) .*/\1/p' "$log")
    [ "${#names[@]}" -gt 0 ] || names=("(ctest itself; see $log)")
    echo "run $run: FAILED in $((SECONDS - start)) s: ${names[*]} (output in $log)"
    for name in "${names[@]}"; do
        failed_tests[$name]=$((${failed_tests[$name]:-0} + 1))
        # The test's own word on why: the first FAIL line of its output,
        # which ctest prints after the test's line.
        echo "run $run:   $name: $(awk -v name="$name" '
            $0 ~ "Test +#[0-9]+: " name " " { inside = 1; next }
            inside && /^ *[0-9]+\/[0-9]+ Test +#|^ *Start +[0-9]+:/ { inside = 0 }
            inside && /^FAIL: / { print; exit }' "$log")"
    done
    failures=$((failures + ${#names[@]}))
    failed_runs=$((failed_runs + 1))
done

echo "under-load: $failures failures in $runs runs ($failed_runs runs with a failure)"
for name in "${!failed_tests[@]}"; do
    echo "under-load:   $name failed ${failed_tests[$name]} times"
done
[ "$failures" -eq 0 ]
