# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the web scripts: the versions the wasm toolchain is built from
# (scripts/toolchain-env.sh: Qt Base and libjpeg-turbo; here the installed
# emscripten, which builds both), the cache folder keyed by them, and the
# environment every emscripten step runs in.
# shellcheck source=scripts/toolchain-env.sh
source "$(dirname "${BASH_SOURCE[0]}")/../toolchain-env.sh"
emscripten_version=$(toolchain_version emscripten Version)
# The recipe: the toolchain script and its patch of Qt, whose every change (an
# option, a feature turned off) gives another folder, so that no stale toolchain is
# ever used.
web_recipe=$(cat "$(dirname "${BASH_SOURCE[0]}")"/{build-toolchain.sh,qt-web-size.patch} | sha256sum | cut -c1-12)
web_key="qt6-base_${qt_source_version}_libjpeg-turbo_${jpeg_source_version}_emscripten_${emscripten_version}_${web_recipe}"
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
