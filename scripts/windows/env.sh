# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the Windows scripts: the versions the cross toolchain is built
# from (scripts/toolchain-env.sh: Qt Base and libjpeg-turbo; here the
# installed MinGW compiler, which builds both) and the cache folder keyed by
# them.
# shellcheck source=scripts/toolchain-env.sh
source "$(dirname "${BASH_SOURCE[0]}")/../toolchain-env.sh"
mingw_version=$(toolchain_version g++-mingw-w64-x86-64-posix Version)
# The recipe's revision: raised whenever build-toolchain.sh builds something
# else from the same versions (2: licence files kept, no PE time stamps;
# 3: the same bytes from any build, hardened).
windows_recipe=3
windows_key="qt6-base_${qt_source_version}_libjpeg-turbo_${jpeg_source_version}_mingw_${mingw_version}_r${windows_recipe}"
windows_key=${windows_key//:/-}
windows_cache=${PYRLAX_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pyrlax-windows}
windows_prefix=$windows_cache/$windows_key
# The Debian source packages the toolchain was built from, as apt-get source
# fetched them (each .dsc and the files it names).
# shellcheck disable=SC2034 # used by the scripts that source this file
windows_sources=$windows_prefix/source
# Written last by the toolchain script: the prefix is complete.
export windows_stamp=$windows_prefix/.complete
