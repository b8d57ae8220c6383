#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's two commands on a new minimal Debian 12: builds a minbase
# bookworm root with debootstrap, clones this repository (its committed HEAD)
# into it and, as root with only HOME, PATH and TERM set, runs
#   1. the README's first command: once without a display (the build must
#      exist), then with DISPLAY on an Xvfb outside the root, whose socket is
#      bind-mounted in: the menu window must appear;
#   2. the README's second command, which must exit 0;
#   3. the Installing section's command: the package must be installed, pass
#      tests/package/installed_test.sh and leave nothing behind when removed;
#   4. the Windows section's commands, with this machine's cross-toolchain
#      cache bound in: each must exit 0;
#   5. the command of the "Play in a browser" section, from nothing (the
#      root's own cache): it must exit 0 and leave build-web/pyrlax.html.
# The commands are read from README.md itself. Needs root
# (debootstrap, chroot, mounts) and debootstrap, Xvfb, xdotool and xprop on
# this machine. Every mount and process it makes is undone by id on exit.
#
# The base root is kept as a tarball in ${XDG_CACHE_HOME:-~/.cache}/pyrlax/
# and made again when it is older than 30 days. Environment:
#   PYRLAX_DEBIAN_MIRROR   the archive (default: the one this machine's apt
#                          sources name for bookworm)
#   PYRLAX_FRESH_DIR       where the root is made (default /var/tmp)
#   PYRLAX_FRESH_KEEP=1    keep the root afterwards (mounts are still undone)
#
# scripts/fresh-machine.sh --package instead builds the Debian package as a
# Debian build root would: into the new root go the source package of the
# committed HEAD (scripts/source-package.sh), unpacked by dpkg-source, and the
# package's Build-Depends alone (git, which the base root has, is purged),
# then dpkg-buildpackage -us -uc -b runs there, its
# tests included, and the tests' summary is printed; then autopkgtest runs the
# package's debian/tests on the package installed there.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
suite=bookworm
say() { echo "fresh-machine: $*"; }
die() {
    echo "fresh-machine: $*" >&2
    exit 1
}
package=0
case "${1:-}" in
"") ;;
--package) package=1 ;;
*) die "usage: scripts/fresh-machine.sh [--package]" ;;
esac

[ "$(id -u)" -eq 0 ] || die "needs root (debootstrap, chroot and mounts)"
tools=(debootstrap chroot git)
if [ "$package" -eq 1 ]; then
    tools+=(dpkg-source)
else
    tools+=(Xvfb xdotool xprop xdpyinfo)
fi
for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || die "$tool is missing (./install-deps.sh debootstrap installs it)"
done

if [ "$package" -eq 0 ]; then
    # The commands, from the README itself: its first two sh blocks, and the
    # first one of its Installing section.
    sh_blocks() { awk '/^```sh$/ {block = 1; next} /^```/ {block = 0} block' "$@"; }
    mapfile -t commands < <(sh_blocks README.md | head -n 2)
    commands+=("$(sed -n '/^## Installing$/,$p' README.md | sh_blocks | head -n 1)")
    if [ "${#commands[@]}" -ne 3 ] || [ -z "${commands[0]}" ] || [ -z "${commands[1]}" ] ||
        [ -z "${commands[2]}" ]; then
        die "README.md does not start with two sh blocks of one command each, or has none under Installing"
    fi
    # And the Windows section's first sh block, one command a line.
    mapfile -t windows_commands < <(sed -n '/^## Windows$/,/^## [^W]/p' README.md |
        awk '/^```sh$/ {block = 1; next} block && /^```/ {exit} block')
    [ "${#windows_commands[@]}" -gt 0 ] || die "README.md has no sh block under Windows"
    web_command=$(sed -n '/^## Play in a browser$/,$p' README.md | sh_blocks | head -n 1)
    [ -n "$web_command" ] || die "README.md has no sh block under Play in a browser"
fi

# The archive and suites, as this machine's apt has them for bookworm.
# shellcheck disable=SC2016 # apt's own $(FIELD) placeholders
sources=$(apt-get indextargets --no-release-info --format '$(TARGET_OF) $(REPO_URI) $(RELEASE) $(COMPONENT)' \
    'Created-By: Packages' 2>/dev/null | awk -v s="$suite" '$1 == "deb" && $3 ~ "^" s && $4 == "main"' |
    sort -u || true)
mirror=${PYRLAX_DEBIAN_MIRROR:-$(awk -v s="$suite" '$3 == s {print $2; exit}' <<<"$sources")}
[ -n "$mirror" ] ||
    die "this machine's apt sources name no $suite archive (main): set PYRLAX_DEBIAN_MIRROR to one"
mirror=${mirror%/}
if [ -n "${PYRLAX_DEBIAN_MIRROR:-}" ]; then
    # The archive given, with the security archive of this machine's sources, if any.
    sources="deb $mirror $suite main
deb $mirror $suite-updates main
$(awk -v s="$suite-security" '$3 == s' <<<"$sources")"
fi
release=$(mktemp)
if ! /usr/lib/apt/apt-helper download-file "$mirror/dists/$suite/Release" "$release" >/dev/null 2>&1; then
    rm -f "$release"
    die "Debian's archive cannot be reached at $mirror: no fresh machine can be made"
fi
rm -f "$release"

started=$SECONDS
stage_start=$SECONDS
stage_names=()
stage_times=()
stage() {
    [ "${#stage_names[@]}" -eq 0 ] || stage_times+=($((SECONDS - stage_start)))
    stage_names+=("$1")
    stage_start=$SECONDS
    say "== $1"
}

# Everything made below is undone here, in reverse: processes by id, then
# mounts, then the root itself, which is removed only when nothing is mounted
# in it any more.
root=""
mounts=()
pids=()
cleanup() {
    local status=$? pid i proc round signal inside
    trap - EXIT INT TERM
    # The time of each stage reached, the last one up to now.
    stage "end"
    for i in "${!stage_times[@]}"; do
        printf 'fresh-machine: %-24s %5d s\n' "${stage_names[i]}" "${stage_times[i]}"
    done
    # Whatever runs inside the root was started by this check. Rounds of
    # signals, until none is left: a build still starts compilers meanwhile.
    inside=()
    for round in $(seq 40); do
        [ -n "$root" ] || break
        inside=()
        for proc in /proc/[0-9]*; do
            [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ] && inside+=("${proc#/proc/}")
        done
        [ "${#inside[@]}" -gt 0 ] || break
        signal=TERM
        [ "$round" -le 10 ] || signal=KILL
        kill -s "$signal" "${inside[@]}" 2>/dev/null || true
        sleep 0.3
    done
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" ||
            echo "fresh-machine: could not unmount ${mounts[i]}" >&2
    done
    if [ -n "$root" ]; then
        if awk -v r="$root" '$5 == r || index($5, r "/") == 1 {found = 1} END {exit !found}' \
            /proc/self/mountinfo; then
            echo "fresh-machine: $root still has mounts; left in place" >&2
        elif [ "${#inside[@]}" -gt 0 ]; then
            echo "fresh-machine: processes ${inside[*]} still run in $root; left in place" >&2
        elif [ "${PYRLAX_FRESH_KEEP:-0}" = 1 ]; then
            say "the root is kept in $root"
        else
            rm -rf --one-file-system "$root"
        fi
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Mounts a file system (or binds a path) inside the root, privately, so that
# nothing mounted under it reaches this machine's own tree.
mount_in_root() {
    local target=$root$1
    shift
    mkdir -p "$target"
    mount "$@" "$target"
    mounts+=("$target")
    mount --make-private "$target"
}

# Undoes the last mount_in_root.
unmount_last() {
    umount "${mounts[-1]}" || umount -l "${mounts[-1]}"
    unset 'mounts[-1]'
}

stage "base root"
cache=${XDG_CACHE_HOME:-$HOME/.cache}/pyrlax
tarball=$cache/debootstrap-$suite-minbase.tgz
keyring=()
[ -f /usr/share/keyrings/debian-archive-keyring.gpg ] &&
    keyring=(--keyring=/usr/share/keyrings/debian-archive-keyring.gpg)
base=(--variant=minbase "--include=git,ca-certificates" "${keyring[@]}")
mkdir -p "$cache" "${PYRLAX_FRESH_DIR:-/var/tmp}"
root=$(mktemp -d "${PYRLAX_FRESH_DIR:-/var/tmp}/pyrlax-fresh.XXXXXX")
chmod 755 "$root"
if [ -z "$(find "$tarball" -mtime -30 2>/dev/null)" ]; then
    say "downloading the base packages into $tarball"
    debootstrap "${base[@]}" --make-tarball="$tarball.$$.part" "$suite" "$root/tarball" "$mirror" >"$root.log" 2>&1 ||
        { tail -n 20 "$root.log" >&2; rm -f "$root.log" "$tarball.$$.part"; die "debootstrap could not fetch the base packages"; }
    rm -rf "$root/tarball" "$root.log"
    mv "$tarball.$$.part" "$tarball"
fi
debootstrap "${base[@]}" --unpack-tarball="$tarball" "$suite" "$root" "$mirror" >"$root.log" 2>&1 ||
    { tail -n 20 "$root.log" >&2; rm -f "$root.log"; die "debootstrap could not make the root"; }
rm -f "$root.log"
echo "$sources" >"$root/etc/apt/sources.list"
cp /etc/resolv.conf "$root/etc/resolv.conf"

mount_in_root /proc -t proc proc
mount_in_root /sys -t sysfs sysfs
mount_in_root /dev --bind /dev
mount_in_root /dev/pts --bind /dev/pts
mount_in_root /dev/shm -t tmpfs -o mode=1777 tmpfs

if [ "$package" -eq 1 ]; then
    stage "source"
    say "at $(git log -1 --format='%h %s')"
    dsc=$(scripts/source-package.sh "$root/root" HEAD)
    dpkg-source -x "$dsc" "$root/root/pyrlax" >/dev/null || die "dpkg-source -x $(basename "$dsc") failed"
else
    stage "clone"
    git clone -q "$repo" "$root/root/pyrlax"
    say "at $(git -C "$root/root/pyrlax" log -1 --format='%h %s')"
fi

# Runs a command in the root's clone as a newcomer would: root, only HOME,
# PATH and TERM (plus the given VAR=value words).
in_root() {
    local command=$1
    shift
    chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        TERM="${TERM:-dumb}" "$@" /bin/bash -c "cd /root/pyrlax && $command"
}

# The same in the background, waited for: a signal to this script then stops
# it at once, and the clean-up ends what runs in the root.
in_root_waited() {
    in_root "$@" &
    pids+=($!)
    wait "$!"
}

if [ "$package" -eq 1 ]; then
    stage "build-depends"
    in_root_waited "DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq --auto-remove git >/dev/null &&
        apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -qq ./ >/dev/null" ||
        die "the Build-Depends could not be installed"
    say "$(in_root "dpkg-query -W -f='\${Status}\n' | grep -c 'install ok installed'") packages installed"
    stage "dpkg-buildpackage"
    status=0
    in_root_waited "dpkg-buildpackage -us -uc -b >../build.log 2>&1" DEB_BUILD_OPTIONS="parallel=$(nproc)" ||
        status=$?
    # Each test's outcome and time, why each skipped one was skipped, and
    # ctest's summary.
    grep -E 'Test +#[0-9]+:|^[0-9]+: SKIP:|tests passed' "$root/root/build.log" || true
    [ "$status" -eq 0 ] || {
        tail -n 60 "$root/root/build.log" >&2
        die "dpkg-buildpackage failed with exit status $status"
    }
    say "dpkg-buildpackage passed: $(cd "$root/root" && ls ./*.deb)"
    # The package's own tests (debian/tests/ of the source package) on the
    # package installed in this root, by autopkgtest's null runner, which
    # installs their Depends.
    stage "autopkgtest"
    status=0
    in_root_waited "DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends autopkgtest \
        >/dev/null && autopkgtest --summary-file=../autopkgtest.summary ../pyrlax_*.deb ../pyrlax_*.dsc -- null \
        >../autopkgtest.log 2>&1" || status=$?
    grep -E '^e2e: ' "$root/root/autopkgtest.log" || true
    cat "$root/root/autopkgtest.summary" 2>/dev/null || true
    [ "$status" -eq 0 ] || {
        tail -n 60 "$root/root/autopkgtest.log" >&2
        die "autopkgtest failed with exit status $status"
    }
    say "autopkgtest passed"
    exit 0
fi

stage "command 1, no display"
say "\$ ${commands[0]}"
status=0
in_root_waited "${commands[0]}" || status=$?
[ -x "$root/root/pyrlax/build/pyrlax" ] || die "command 1 built no program (exit status $status)"
say "the program is built; without a display command 1 ended with status $status"

stage "command 1, on a display"
# Xvfb picks a free display itself and writes its number once it listens.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$root/xvfb.display" >"$root/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    grep -qx '[0-9][0-9]*' "$root/xvfb.display" && break
    sleep 0.1
done
n=$(cat "$root/xvfb.display")
if [ -z "$n" ] || ! DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
    die "Xvfb did not start: $(cat "$root/xvfb.log")"
fi
# The menu check's server is outside the root: its socket folder is shared
# for this check alone. The tests' servers in the root keep theirs to
# themselves, and find a free display through the abstract sockets, which the
# root shares with this machine anyway.
mkdir -p /tmp/.X11-unix
chmod 1777 /tmp/.X11-unix
mount_in_root /tmp/.X11-unix --bind /tmp/.X11-unix
say "with DISPLAY=:$n: \$ ${commands[0]}"
in_root "${commands[0]}" DISPLAY=":$n" &
pids+=($!)
menu=""
for _ in $(seq 1200); do
    menu=$(DISPLAY=":$n" xdotool search --onlyvisible --name '^Pyrlax$' 2>/dev/null | head -n 1 || true)
    [ -n "$menu" ] && break
    kill -0 "${pids[-1]}" 2>/dev/null || die "command 1 ended without showing the menu"
    sleep 0.1
done
[ -n "$menu" ] || die "the menu window did not appear within 120 s"
program=$(DISPLAY=":$n" xprop -id "$menu" _NET_WM_PID | awk '{print $NF}')
say "the menu window appeared (program $program)"
kill "$program"
wait "${pids[-1]}" || true
unmount_last
chmod 1777 "$root/tmp/.X11-unix"

stage "command 2"
say "\$ ${commands[1]}"
status=0
in_root_waited "${commands[1]}" || status=$?

# After the test command, as the README orders them, whatever its outcome.
stage "installing"
say "\$ ${commands[2]}"
in_root_waited "${commands[2]}" || die "the Installing section's command failed"
in_root "dpkg-query -W -f='\${Status}' pyrlax | grep -q 'install ok installed' && test -x /usr/games/pyrlax" ||
    die "the Installing section's command left no installed package"
say "the package is installed"
in_root tests/package/installed_test.sh || die "the installed package failed its checks, or its removal left files"

# The Windows section's commands. The cross toolchain's cache is this
# machine's, bound in at the same path (its CMake files name their folder), so
# that it is built once for every run; the packages the commands need the root
# still installs itself.
stage "windows"
windows_cache=${PYRLAX_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pyrlax-windows}
mkdir -p "$windows_cache"
mount_in_root "$windows_cache" --bind "$windows_cache"
windows_status=0
for command in "${windows_commands[@]}"; do
    say "\$ $command"
    in_root_waited "$command" PYRLAX_WINDOWS_CACHE="$windows_cache" || { windows_status=$?; break; }
done

# The web build, toolchain and all, from nothing.
stage "web"
say "\$ $web_command"
web_status=0
in_root_waited "$web_command" || web_status=$?
[ "$status" -eq 0 ] || die "command 2 failed with exit status $status ($((SECONDS - started)) s in all)"
[ "$windows_status" -eq 0 ] ||
    die "the Windows command '$command' failed with exit status $windows_status"
[ "$web_status" -eq 0 ] || die "the web command failed with exit status $web_status"
[ -s "$root/root/pyrlax/build-web/pyrlax.html" ] || die "the web command built no page"
say "passed in $((SECONDS - started)) s"
