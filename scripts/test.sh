#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Pyrlax with warnings as errors and runs every test; checks the C++
# formatting, the shell scripts and the licensing (reuse lint) and builds the
# benchmarks; fuzzes the text rules and the JPEG decoder for a while, checks
# that two builds give the same Debian package (scripts/reproducible.sh), then
# builds it again with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer and runs every test once more, halting on the
# first report. Every stage runs even when an earlier one fails; the end prints
# one line per stage, and the exit status is non-zero when any failed.
# shellcheck disable=SC2317 # the stages' functions are called through stage()
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

tests() {
    cmake -S . -B build -DPYRLAX_WERROR=ON
    cmake --build build -j"$jobs"
    ctest --test-dir build --output-on-failure -j"$jobs"
}

# Every C++ file as the repository's .clang-format lays it out, every shell
# script (by name or by its first line) clean for shellcheck, every file's
# copyright and licence known the REUSE way (LICENSES/, .reuse/dep5, the SPDX
# lines), and the benchmarks' programs built (bench/; bench/run.sh runs them).
checks() {
    reuse lint
    git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
    git ls-files -z | while IFS= read -r -d '' file; do
        if [[ $file == *.sh ]] || head -n 1 "$file" | grep -q '^#!.*\bbash\b\|^#!/bin/sh'; then
            printf '%s\0' "$file"
        fi
    done | xargs -0 shellcheck -x
    cmake -S bench -B build-bench -DCMAKE_BUILD_TYPE=Release
    cmake --build build-bench -j"$jobs"
}

# A bounded fuzzing run of the spin box's text rules and the JPEG decoder.
fuzzing() {
    scripts/fuzz.sh "${PYRLAX_FUZZ_SECONDS:-60}"
}

# Two builds of the committed HEAD in other folders, umasks, time zones and
# locales must give the same Debian package.
reproducible_package() {
    scripts/reproducible.sh
}

sanitizer_tests() {
    cmake -S . -B build-sanitize -DPYRLAX_WERROR=ON -DPYRLAX_SANITIZE=ON -DPYRLAX_TOOLS=OFF
    cmake --build build-sanitize -j"$jobs"
    export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
    ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
}

summary=()
failed=0
# Runs a stage in a subshell of its own, where set -e stops at its first
# failing command, and notes its outcome and time.
stage() {
    local name=$1 start=$SECONDS status
    echo "== $name"
    set +e
    (
        set -e
        "$2"
    )
    status=$?
    set -e
    if [ "$status" -eq 0 ]; then
        summary+=("$(printf '%-28s passed %5d s' "$name" $((SECONDS - start)))")
    else
        summary+=("$(printf '%-28s FAILED %5d s (exit status %d)' "$name" $((SECONDS - start)) "$status")")
        failed=1
    fi
}

stage "build and tests" tests
stage "formatting, scripts, benchmarks" checks
stage "fuzzing" fuzzing
stage "reproducible package" reproducible_package
stage "sanitizer build and tests" sanitizer_tests

for line in "${summary[@]}"; do
    echo "test.sh: $line"
done
exit "$failed"
