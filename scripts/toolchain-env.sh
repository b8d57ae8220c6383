# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by scripts/windows/env.sh and scripts/web/env.sh: what both cross
# toolchains are built from, and the check that one is built.
#
# Qt's host tools (moc, uic, rcc from qt6-base-dev-tools) must be the very
# version of the Qt they generate code for, so each cross Qt is built from the
# source of the installed qt6-base; libjpeg-turbo from the source of the
# installed runtime.

# toolchain_version PACKAGE FIELD: a field of the installed PACKAGE (Version,
# source:Version).
toolchain_version() {
    dpkg-query -W -f="\${$2}" "$1" 2>/dev/null || {
        echo "$0: package $1 is not installed (the toolchain's build-toolchain.sh installs it)" >&2
        return 1
    }
}
# shellcheck disable=SC2034 # used by the scripts that source this file
qt_source_version=$(toolchain_version qt6-base-dev-tools source:Version)
# shellcheck disable=SC2034 # used by the scripts that source this file
jpeg_source_version=$(toolchain_version libjpeg62-turbo source:Version)

# toolchain_needed STAMP BUILDER: goes no further unless BUILDER, the
# toolchain's build-toolchain.sh, has written STAMP, its last step.
toolchain_needed() {
    [ -f "$1" ] || {
        echo "no toolchain in $(dirname "$1"): run $2" >&2
        exit 1
    }
}
