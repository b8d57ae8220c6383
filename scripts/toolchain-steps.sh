# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the toolchain scripts (scripts/windows/, scripts/web/) after their
# env.sh: the steps both take. logged runs a long step with its output in a log
# in $work, shown in part if the step fails; stage says how long the steps
# since the last stage took (scripts/windows/build.sh times its own with it).
# The build steps use the script's $jobs and $cross, its CMake options for the
# target.
# shellcheck disable=SC2154 # $jobs and $cross are the sourcing script's
# shellcheck disable=SC2034 # the scripts' own total
started=$SECONDS
stage_started=$SECONDS
logged() {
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

# toolchain_start NAME PREFIX STAMP: ends the script where STAMP says the
# toolchain in PREFIX is built already; else empties PREFIX and its work
# folder $work, fetches the source packages there ($qt_source, $jpeg_source)
# and keeps the licences of both in PREFIX as the sources carry them:
# Debian's copyright files and libjpeg-turbo's own notices. The source
# packages as fetched, each .dsc with the files it names, stay in
# PREFIX/source: the corresponding source a release ships beside the
# binaries.
toolchain_start() {
    if [ -f "$3" ]; then
        echo "$1 toolchain already built: $2"
        exit 0
    fi
    work=$2.work
    rm -rf "$2" "$work"
    mkdir -p "$2" "$work"
    "$(dirname "${BASH_SOURCE[0]}")/debian-source.sh" "$work" \
        "qt6-base=$qt_source_version" "libjpeg-turbo=$jpeg_source_version"
    stage "fetched qt6-base $qt_source_version and libjpeg-turbo $jpeg_source_version"
    mkdir -p "$2/source"
    find "$work" -maxdepth 1 -type f \( -name "*.dsc" -o -name "*.tar.*" \) -exec cp {} "$2/source/" \;
    jpeg_source=$(find "$work" -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n 1)
    qt_source=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
    mkdir -p "$2/share/doc/qt6-base" "$2/share/doc/libjpeg-turbo"
    cp "$qt_source/debian/copyright" "$2/share/doc/qt6-base/copyright"
    cp "$jpeg_source/debian/copyright" "$jpeg_source/LICENSE.md" "$jpeg_source/README.ijg" \
        "$2/share/doc/libjpeg-turbo/"
}

# libjpeg_turbo [OPTION...]: libjpeg-turbo configured with OPTIONs as a static
# library, linked into the game, without SIMD and without the TurboJPEG API;
# built and installed.
libjpeg_turbo() {
    logged jpeg-configure.log cmake -S "$jpeg_source" -B "$work/jpeg-build" "${cross[@]}" "$@" \
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
    logged jpeg-build.log cmake --build "$work/jpeg-build" -j"$jobs"
    logged jpeg-install.log cmake --install "$work/jpeg-build"
    stage "built libjpeg-turbo"
}

# qt_base OPTION...: Qt Base configured with OPTIONs and with its own copies
# of the libraries it bundles, none of the system's; built and installed.
qt_base() {
    logged qt-configure.log cmake -S "$qt_source" -B "$work/qt-build" "${cross[@]}" "$@" \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
        -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
        -DFEATURE_system_doubleconversion=OFF
    stage "configured Qt Base"
    logged qt-build.log cmake --build "$work/qt-build" -j"$jobs"
    stage "built Qt Base"
    logged qt-install.log cmake --install "$work/qt-build"
    stage "installed Qt Base"
}

# toolchain_done NAME PREFIX STAMP KEY: drops the work folder and writes KEY
# into STAMP, which marks PREFIX complete.
toolchain_done() {
    rm -rf "$work"
    echo "$4" >"$3"
    echo "$1 toolchain built in $((SECONDS - started)) s: $2"
}
