# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the toolchain scripts (scripts/windows/, scripts/web/) once
# $work, their work folder, exists: logged runs a long step with its output in
# a log there, shown in part if the step fails; stage says how long the steps
# since the last stage took.
# shellcheck disable=SC2034 # the scripts' own total
started=$SECONDS
stage_started=$SECONDS
logged() {
    # shellcheck disable=SC2154 # the sourcing script's work folder
    local log=$work/$1
    shift
    "$@" >"$log" 2>&1 || {
        tail -n 40 "$log" >&2
        echo "failed: $* (log: $log)" >&2
        exit 1
    }
}
stage() {
    echo "== ${1}: $((SECONDS - stage_started)) s"
    stage_started=$SECONDS
}
