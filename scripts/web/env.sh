# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the web scripts: the versions the wasm toolchain is built from,
# the cache folder keyed by them, and the environment every emscripten step
# runs in.
#
# Qt's host tools (moc, uic, rcc from qt6-base-dev-tools) must be the very
# version of the Qt they generate code for, so the wasm Qt is built from the
# source of the installed qt6-base; libjpeg-turbo from the source of the
# installed runtime; both with the installed emscripten.
web_version() {
    dpkg-query -W -f="\${$2}" "$1" 2>/dev/null || {
        echo "scripts/web: package $1 is not installed (scripts/web/build-toolchain.sh)" >&2
        return 1
    }
}
qt_source_version=$(web_version qt6-base-dev-tools source:Version)
jpeg_source_version=$(web_version libjpeg62-turbo source:Version)
emscripten_version=$(web_version emscripten Version)
# The recipe's revision: raised whenever build-toolchain.sh builds something
# else from the same versions.
web_recipe=1
web_key="qt6-base_${qt_source_version}_libjpeg-turbo_${jpeg_source_version}_emscripten_${emscripten_version}_r${web_recipe}"
web_key=${web_key//:/-}
web_key=${web_key//\~/-}
web_cache=${PYRLAX_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pyrlax-web}
web_prefix=$web_cache/$web_key
# Written last by the toolchain script: the prefix is complete.
export web_stamp=$web_prefix/.complete
export web_toolchain_file=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

# Qt's CMake finds emscripten through an emsdk layout, which Debian's package
# lacks: a stand-in with the config file and the tools it looks for.
export EMSDK=$web_prefix/emsdk
# Optimised links run Debian's acorn through Node.js.
export NODE_PATH=/usr/share/nodejs
# Makes the emsdk stand-in, once per prefix.
web_emsdk() {
    [ -f "$EMSDK/.emscripten" ] && return 0
    mkdir -p "$EMSDK/upstream/emscripten" "$EMSDK/upstream/bin"
    printf "EMSCRIPTEN_ROOT = 'upstream/emscripten'\n" >"$EMSDK/.emscripten"
    local tool
    for tool in emcc em++ emar emranlib em-config emcmake emmake; do
        ln -sf "/usr/bin/$tool" "$EMSDK/upstream/emscripten/$tool"
    done
    cp /usr/share/emscripten/emscripten-version.txt "$EMSDK/upstream/emscripten/"
}
