# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the Windows scripts: the packages the Windows build needs besides
# install-deps.sh's own. The MinGW compiler, Wine for the tests, Ninja, the zip
# tools, NSIS for the installer, icoutils to read the exe's icon back.
# shellcheck disable=SC2034 # used by the scripts that source this file
windows_packages=(g++-mingw-w64-x86-64-posix wine wine64 ninja-build zip unzip nsis icoutils)
