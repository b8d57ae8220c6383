#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fetches Debian source packages into FOLDER with apt-get source, through a
# private apt configuration in FOLDER/apt with deb-src lines for the archives
# this machine already uses, so that the system's own apt state stays as it
# was. The toolchain scripts (scripts/windows/, scripts/web/) build from them.
#   scripts/debian-source.sh FOLDER PACKAGE=VERSION...
set -euo pipefail
folder=${1:?usage: $0 FOLDER PACKAGE=VERSION...}
shift
apt_dir=$folder/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
# shellcheck disable=SC2016 # apt's own format fields
apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Identifier: Packages' |
    sort -u | sed 's/^/deb-src /' >"$apt_dir/sources.list"
[ -s "$apt_dir/sources.list" ] || { echo "no Debian archive configured for apt" >&2; exit 1; }
apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
             -o APT::Sandbox::User=root)
apt-get "${apt_options[@]}" -qq update
(cd "$folder" && apt-get "${apt_options[@]}" -q source --only-source "$@" >/dev/null)
