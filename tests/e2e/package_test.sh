# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package that scripts/build-deb.sh built into DEB-DIR (ctest's
# package.build): dpkg -x unpacks it into a throw-away root, and every file
# must be where Debian and the desktop look for it and pass the desktop's own
# validators; the control fields must be right, every member must carry the
# time of the newest debian/changelog entry, and the game must start from its
# desktop entry on a real X server.
#   tests/e2e/package_test.sh /path/to/build/pyrlax DEB-DIR
source "$(dirname "$0")/lib.sh"
e2e_need desktop-file-validate appstreamcli man dpkg-deb

# The build tree is the directory above the program that holds CMake's cache.
build=$(cd "$(dirname "$PYRLAX")" && pwd)
while [ ! -f "$build/CMakeCache.txt" ]; do
    [ "$build" != / ] || e2e_fail "no CMakeCache.txt above $PYRLAX"
    build=$(dirname "$build")
done
source_dir=$(sed -n 's/^pyrlax_SOURCE_DIR:STATIC=//p' "$build/CMakeCache.txt")
deb_dir=${2:?usage: $0 /path/to/pyrlax DEB-DIR}
# The package's version is its Debian changelog's (package.versions checks it
# against the project's).
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)
epoch=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Timestamp)
app_id=org.example.pyrlax
deb="$deb_dir/pyrlax_${version}_${arch}.deb"
[ -f "$deb" ] || e2e_fail "package.build made no $deb"

e2e_log "control fields"
field() { dpkg-deb -f "$deb" "$1"; }
while IFS='|' read -r name expected; do
    [ "$(field "$name")" = "$expected" ] || e2e_fail "$name is '$(field "$name")', not '$expected'"
done <<TABLE
Package|pyrlax
Version|$version
Architecture|$arch
Section|games
Priority|optional
Maintainer|Pyrlax developers <team@pyrlax.example.org>
TABLE
[ -n "$(field Description | sed -n 2p)" ] || e2e_fail "the description has no long text"
# Depends: the libraries dpkg-shlibdeps found plus the fonts; Qt's Wayland
# plugin only recommended, as an X session does without it. Each one a package
# this machine knows, or apt could not install the .deb.
names() { field "$1" | tr ',' '\n' | sed 's/(.*)//; s/^ *//; s/ *$//'; }
depends=$(names Depends)
recommends=$(names Recommends)
for required in libqt6widgets6 libqt6gui6 libqt6core6 libc6 fonts-liberation; do
    grep -qx "$required" <<<"$depends" || e2e_fail "Depends lacks $required: $(field Depends)"
done
! grep -qx qt6-wayland <<<"$depends" || e2e_fail "Depends names qt6-wayland: $(field Depends)"
grep -qx qt6-wayland <<<"$recommends" || e2e_fail "Recommends lacks qt6-wayland: $(field Recommends)"
for dependency in $depends $recommends; do
    apt-cache show "$dependency" >/dev/null 2>&1 || dpkg-query -W "$dependency" >/dev/null 2>&1 ||
        e2e_fail "the package names $dependency, which no repository has"
done

e2e_log "package contents"
expected_files="./usr/games/pyrlax
./usr/share/applications/$app_id.desktop
./usr/share/doc/pyrlax/changelog.Debian.gz
./usr/share/doc/pyrlax/changelog.gz
./usr/share/doc/pyrlax/copyright
./usr/share/icons/hicolor/32x32/apps/pyrlax.png
./usr/share/icons/hicolor/scalable/apps/pyrlax.svg
./usr/share/man/man6/pyrlax.6.gz
./usr/share/metainfo/$app_id.metainfo.xml"
contents=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ {print $NF}' <<<"$contents" | sort)
[ "$files" = "$(sort <<<"$expected_files")" ] || e2e_fail "the package holds:"$'\n'"$files"
# Owned by root; directories and the program 0755, everything
# else plain readable files, whatever the builder's umask.
awk '$2 != "root/root" {print; bad = 1} END {exit bad}' <<<"$contents" || e2e_fail "files not owned by root"
awk '{mode = $1 ~ /^d/ || $NF == "./usr/games/pyrlax" ? "rwxr-xr-x" : "rw-r--r--"}
     substr($1, 2) != mode {print; bad = 1} END {exit bad}' <<<"$contents" || e2e_fail "wrong modes"
# Every member, and the archive's own members, at the SOURCE_DATE_EPOCH that
# dpkg-buildpackage takes from debian/changelog.
times=$(dpkg-deb --fsys-tarfile "$deb" | TZ=UTC tar -t -v --full-time | awk '{print $4 " " $5}' | sort -u)
[ "$times" = "$(TZ=UTC date -d "@$epoch" '+%F %T')" ] || e2e_fail "member times $times, not the build's $epoch"
ar_times=$(TZ=UTC LC_ALL=C ar tv "$deb" | awk '{print $4, $5, $6, $7}' | sort -u)
[ "$ar_times" = "$(TZ=UTC LC_ALL=C date -d "@$epoch" '+%b %-d %H:%M %Y')" ] ||
    e2e_fail "the archive's member times are $ar_times, not the build's $epoch"

root="$E2E_TMP/root"
dpkg -x "$deb" "$root"
[ -z "$(find "$root" -type d -empty)" ] || e2e_fail "empty directories: $(find "$root" -type d -empty)"

e2e_log "the program"
program="$root/usr/games/pyrlax"
[ -x "$program" ] || e2e_fail "usr/games/pyrlax is not executable"
readelf -S "$program" | grep -E '\.(symtab|debug_info|comment)' && e2e_fail "usr/games/pyrlax is not stripped"
ldd "$program" | grep 'not found' && e2e_fail "the program needs libraries this machine lacks"

e2e_log "desktop entry"
desktop="$root/usr/share/applications/$app_id.desktop"
desktop-file-validate "$desktop" || e2e_fail "desktop-file-validate failed"
entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Type)" = Application ] || e2e_fail "Type is $(entry Type)"
[ "$(entry Name)" = Pyrlax ] || e2e_fail "Name is $(entry Name)"
for key in 'Name\[ru\]' Comment 'Comment\[ru\]'; do
    [ -n "$(entry "$key")" ] || e2e_fail "the desktop entry has no $key"
done
for category in Game ActionGame; do
    tr ';' '\n' <<<"$(entry Categories)" | grep -qx "$category" || e2e_fail "not in category $category"
done
# The full path: the desktop session's PATH need not hold /usr/games.
exec_line=$(entry Exec)
[ "$exec_line" = /usr/games/pyrlax ] || e2e_fail "Exec=$exec_line, not /usr/games/pyrlax"
icon=$(entry Icon)
png="$root/usr/share/icons/hicolor/32x32/apps/$icon.png"
[ -f "$png" ] || e2e_fail "no 32x32 icon named $icon"
[ "$(identify -format '%m %wx%h' "$png")" = "PNG 32x32" ] || e2e_fail "the 32x32 icon is not a 32 × 32 PNG"
svg="$root/usr/share/icons/hicolor/scalable/apps/$icon.svg"
grep -q '<svg' "$svg" || e2e_fail "the scalable icon is not an SVG"

e2e_log "AppStream metainfo"
metainfo="$root/usr/share/metainfo/$app_id.metainfo.xml"
appstreamcli validate --no-net --pedantic "$metainfo" >"$E2E_TMP/appstream.log" 2>&1 ||
    { cat "$E2E_TMP/appstream.log" >&2; e2e_fail "appstreamcli validate failed"; }
! grep -E '^[EW]:' "$E2E_TMP/appstream.log" || e2e_fail "appstreamcli reports errors or warnings"
tag() { sed -n "s:.*<$1>\(.*\)</${1%% *}>.*:\1:p" "$metainfo"; }
[ "$(tag id)" = "$app_id" ] || e2e_fail "metainfo id is $(tag id)"
[ "$(tag 'launchable type="desktop-id"')" = "$app_id.desktop" ] ||
    e2e_fail "the metainfo launches $(tag 'launchable type="desktop-id"'), not $app_id.desktop"
[ "$(tag binary)" = pyrlax ] || e2e_fail "the metainfo provides binary $(tag binary)"
[ "$(tag project_license)" = GPL-3.0-or-later ] || e2e_fail "the metainfo's licence is $(tag project_license)"
copyright="$root/usr/share/doc/pyrlax/copyright"
{ head -n 1 "$copyright" | grep -q '^Format: .*/copyright-format/1.0/$' && grep -qx 'License: GPL-3+' "$copyright"; } ||
    e2e_fail "the copyright file is not in Debian's machine-readable format, with GPL-3+"
# The metainfo's own licence, which its metadata_license names.
[ "$(tag metadata_license)" = FSFAP ] || e2e_fail "the metainfo's metadata licence is $(tag metadata_license)"
grep -A 2 -x "Files: packaging/$app_id.metainfo.xml" "$copyright" |
    grep -qx 'License: FSFAP' || e2e_fail "the copyright file has no FSFAP stanza for the metainfo"

e2e_log "manual page"
manpage="$root/usr/share/man/man6/pyrlax.6.gz"
# gzip -n: no file name and no time in the header (flags byte 3, time bytes 4 to 7).
gzip_plain() {
    gzip -t "$1" && [ "$(od -A n -t u1 -j 3 -N 5 "$1" | tr -s ' ')" = " 0 0 0 0 0" ]
}
gzip_plain "$manpage" || e2e_fail "the manual page is not gzip -n"
zcat "$manpage" | cmp -s - "$source_dir/packaging/pyrlax.6" || e2e_fail "the manual page differs from its source"
[ "$(man -M "$root/usr/share/man" -w 6 pyrlax)" = "$manpage" ] || e2e_fail "man does not find the page"
# Rendered by name, as `man 6 pyrlax` finds it, for a plain ASCII terminal and
# for a UTF-8 one: no warnings either way, and in ASCII the page's own Latin
# spellings, not groff's transliteration (which marks letters with ` and ').
while IFS='|' read -r locale captions; do
    page=$(LC_ALL=$locale MANWIDTH=80 man --warnings -M "$root/usr/share/man" 6 pyrlax 2>"$E2E_TMP/man.err") ||
        e2e_fail "man failed in $locale"
    [ ! -s "$E2E_TMP/man.err" ] || { cat "$E2E_TMP/man.err" >&2; e2e_fail "man warns in $locale"; }
    grep -q '^ *pyrlax - fire-fighting game' <<<"$page" || e2e_fail "no NAME line in $locale"
    for caption in $captions; do
        grep -qF "$caption" <<<"$page" || e2e_fail "$caption missing in $locale"
    done
done <<'TABLE'
C|<<Pyrlaks>> <<Vykhod>> <<Start>> <<Nul'mernaya
C.UTF-8|«Пырлакс» «Выход» «Старт»
TABLE
! LC_ALL=C MANWIDTH=80 man -M "$root/usr/share/man" 6 pyrlax | grep -q '`' ||
    e2e_fail "the ASCII page has a letter marked with \`"

e2e_log "changelogs"
doc="$root/usr/share/doc/pyrlax"
{ gzip_plain "$doc/changelog.gz" && zcat "$doc/changelog.gz" | cmp -s - "$source_dir/CHANGELOG.md"; } ||
    e2e_fail "changelog.gz is not CHANGELOG.md compressed with gzip -n"
gzip_plain "$doc/changelog.Debian.gz" || e2e_fail "changelog.Debian.gz is not gzip -n"
[ "$(zcat "$doc/changelog.Debian.gz" | dpkg-parsechangelog -l - -S Version)" = "$version" ] ||
    e2e_fail "changelog.Debian.gz is not the changelog of version $version"

e2e_log "started from the desktop entry"
e2e_start_x
e2e_start_app "$root$exec_line"
menu=$(e2e_window "${E2E_TITLES[menu]}")
xprop -id "$menu" WM_CLASS | grep -qF "\"$(entry StartupWMClass)\"" ||
    e2e_fail "StartupWMClass=$(entry StartupWMClass) does not match $(xprop -id "$menu" WM_CLASS)"
e2e_click "$menu" menu.close
e2e_wait_exit 10 || e2e_fail "the installed program did not end after Выход"
[ "$EXIT_STATUS" = 0 ] || e2e_fail "exit status $EXIT_STATUS after Выход"
echo "package e2e passed"
