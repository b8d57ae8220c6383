#!/usr/bin/env bash
# Builds Pyrlax with warnings as errors and runs every test, fuzzes the text
# rules and the JPEG decoder for a while, then builds it again with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer and
# runs every test once more, halting on the first report.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

cmake -S . -B build -DPYRLAX_WERROR=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

# A bounded fuzzing run of the spin box's text rules and the JPEG decoder.
scripts/fuzz.sh "${PYRLAX_FUZZ_SECONDS:-60}"

cmake -S . -B build-sanitize -DPYRLAX_WERROR=ON -DPYRLAX_SANITIZE=ON -DPYRLAX_TOOLS=OFF
cmake --build build-sanitize -j"$jobs"
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
