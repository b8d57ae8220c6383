# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the web scripts: the packages the browser build and its tests
# need besides install-deps.sh's own. Emscripten and its linker's JavaScript
# parser (node-acorn), Ninja, the compressors for the .gz and .br copies, zip
# for the release, and the two browsers the tests run in and their X server.
# Node.js comes with emscripten; npm, which installs the tests' DevTools
# client, only where no npm is on PATH (a Node.js from elsewhere carries its
# own, and Debian's npm would conflict with it).
# shellcheck disable=SC2034 # used by the scripts that source this file
web_packages=(emscripten node-acorn binaryen ninja-build gzip brotli zip chromium firefox-esr
              xvfb fonts-liberation)
command -v npm >/dev/null || web_packages+=(npm)
