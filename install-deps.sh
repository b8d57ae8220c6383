#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what Pyrlax needs to build, run and test on Debian or Ubuntu.
# Safe to run again: packages already present are left as they are.
# Extra package names given as arguments are installed the same way.
set -euo pipefail

packages=(
    # build
    cmake g++ qt6-base-dev qt6-base-dev-tools libjpeg-dev libgtest-dev
    # the translations: lupdate, lrelease and lconvert, and their CMake
    # package; Qt's own texts in the game's languages, which the Windows and
    # web builds carry and the context-menu test reads
    qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
    # the X protocol library, through which the program hears of a window
    # another client destroys and asks for a window's frame before it first
    # maps (Qt's own X11 plugin uses it too)
    libxcb1-dev
    # fontconfig, whose configuration the program reads while Qt starts
    libfontconfig-dev
    # fuzzing with libFuzzer
    clang libclang-rt-dev
    # the test command's checks: C++ formatting, the shell scripts and every
    # file's licence (reuse); the X extension headers of the benchmarks'
    # observer, which it builds
    clang-format shellcheck reuse libxdamage-dev libxfixes-dev libxtst-dev
    # fonts metric-compatible with the ones the windows name, and the fallback
    # family the missing-fonts test runs with
    fonts-liberation fonts-dejavu-core
    # DejaVu Sans Condensed, the face the program falls back to when none of
    # those is there (plain DejaVu Sans cuts off the longest captions)
    fonts-dejavu-extra
    # end-to-end tests and screenshots on a real X server; dbus-launch, which
    # libdbus would start a session bus through where none runs, so that the
    # start-up test can see that none is started; fontTools, which makes the
    # fonts test's face without Cyrillic out of an installed one, and xclip,
    # which holds the text the fonts test pastes; libfaketime, which holds the
    # time of day still so that game 0 draws the same fires in every run;
    # xauth, which writes the start-up test's wrong cookie, and Python's D-Bus
    # module, with which the signals test stands up buses that never answer
    xvfb openbox xdotool x11-utils xdg-utils imagemagick procps dbus-x11 python3-fonttools xclip
    libfaketime xauth python3-dbus
    # the window managers restarted under the program
    icewm xfwm4 xmonad
    # the accessibility tests: a session bus, the AT-SPI bus and registry, the
    # Python client a screen reader is built on, and a screen reader (Orca)
    # with a speech server and its audio output
    dbus at-spi2-core python3-pyatspi orca speech-dispatcher speech-dispatcher-audio-plugins
    # the Debian package and its checks: dpkg-buildpackage, build-essential
    # (which dpkg-buildpackage requires of every build) and debhelper, the
    # desktop-entry and AppStream validators, the manual-page renderer,
    # Debian's package checker and hardening-check (devscripts), and
    # diffoscope to show how two builds differ when they should not
    dpkg-dev build-essential debhelper desktop-file-utils appstream man-db groff-base lintian devscripts diffoscope-minimal
    # Wayland: Qt's Wayland platform plugin, which the program runs on where a
    # compositor has no X server beside it; weston and its X server, the real
    # compositor the Wayland end-to-end tests run on
    qt6-wayland weston xwayland
)
# Callers may ask for more (the benchmarks' headers, say).
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ "${#missing[@]}" -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "install-deps.sh: installing needs root, and sudo is not available. As root, run:" >&2
        echo "apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
    sudo=sudo
fi
# Another apt (an unattended upgrade, a second install) may hold the locks for
# a while: both commands wait up to lock_wait seconds for them. apt-get install
# waits for dpkg's lock itself (DPkg::Lock::Timeout); apt-get update fails at
# once on the package lists' lock, so it is tried again while that is the cause
# (its message read in the C locale).
lock_wait=300
waited=0
while ! log=$($sudo env LC_ALL=C apt-get update -qq 2>&1); do
    if ! grep -q '^E: Could not get lock' <<<"$log" || [ "$waited" -ge "$lock_wait" ]; then
        printf '%s\n' "$log" >&2
        exit 1
    fi
    [ "$waited" -gt 0 ] || echo "install-deps.sh: another apt holds the package lists; waiting up to $lock_wait s" >&2
    sleep 5
    waited=$((waited + 5))
done
[ -z "$log" ] || printf '%s\n' "$log"
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout="$lock_wait" install -y -qq \
    --no-install-recommends "${missing[@]}"
