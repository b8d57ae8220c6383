# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: cpack builds it from this build tree, dpkg -x unpacks it
# into a throw-away root, and every file must be where the desktop looks for it
# and pass the desktop's own validators; the control fields must be right, and
# the game must start from its desktop entry on a real X server.
source "$(dirname "$0")/lib.sh"

# The build tree is the directory above the program that holds CPack's configuration.
build=$(cd "$(dirname "$PYRLAX")" && pwd)
while [ ! -f "$build/CPackConfig.cmake" ]; do
    [ "$build" != / ] || e2e_fail "no CPackConfig.cmake above $PYRLAX"
    build=$(dirname "$build")
done
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
source_dir=$(cache_value CMAKE_HOME_DIRECTORY)
cpack=$(cache_value CMAKE_CPACK_COMMAND)
version=$(sed -n 's/^project(pyrlax VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
[ -n "$version" ] || e2e_fail "no project version in $source_dir/CMakeLists.txt"
arch=$(dpkg --print-architecture)
app_id=org.example.pyrlax

e2e_log "cpack -G DEB"
# cpack first builds the tree's preinstall target, which does nothing on a tree
# that is built; its staging area and the package go to the temporary directory.
out="$E2E_TMP/packages"
"${cpack:-cpack}" --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$E2E_TMP/cpack.log" 2>&1 ||
    { tail -n 30 "$E2E_TMP/cpack.log" >&2; e2e_fail "cpack failed"; }
deb="$out/pyrlax_${version}_${arch}.deb"
[ -f "$deb" ] || e2e_fail "cpack made $(ls "$out"), not $(basename "$deb")"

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
# Depends: the libraries dpkg-shlibdeps found plus the fonts and Qt's Wayland
# plugin; each one a package this machine knows, or apt could not install the
# .deb.
depends=$(field Depends | tr ',' '\n' | sed 's/(.*)//; s/^ *//; s/ *$//')
for required in libqt6widgets6 libqt6gui6 libqt6core6 libc6 fonts-liberation qt6-wayland; do
    grep -qx "$required" <<<"$depends" || e2e_fail "Depends lacks $required: $(field Depends)"
done
for dependency in $depends; do
    apt-cache show "$dependency" >/dev/null 2>&1 || dpkg-query -W "$dependency" >/dev/null 2>&1 ||
        e2e_fail "Depends names $dependency, which no repository has"
done

e2e_log "package contents"
expected_files="./usr/bin/pyrlax
./usr/share/applications/$app_id.desktop
./usr/share/doc/pyrlax/copyright
./usr/share/icons/hicolor/32x32/apps/pyrlax.png
./usr/share/icons/hicolor/scalable/apps/pyrlax.svg
./usr/share/man/man6/pyrlax.6.gz
./usr/share/metainfo/$app_id.metainfo.xml"
contents=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ {print $NF}' <<<"$contents" | sort)
[ "$files" = "$(sort <<<"$expected_files")" ] || e2e_fail "the package holds:"$'\n'"$files"
# Owned by root; the program executable, everything else plain readable files.
awk '$2 != "root/root" {print; bad = 1} END {exit bad}' <<<"$contents" || e2e_fail "files not owned by root"
awk '$1 ~ /^-/ && $1 != ($NF == "./usr/bin/pyrlax" ? "-rwxr-xr-x" : "-rw-r--r--") {print; bad = 1}
     END {exit bad}' <<<"$contents" || e2e_fail "wrong file modes"

root="$E2E_TMP/root"
dpkg -x "$deb" "$root"
[ -z "$(find "$root" -type d -empty)" ] || e2e_fail "empty directories: $(find "$root" -type d -empty)"

e2e_log "the program"
program="$root/usr/bin/pyrlax"
[ -x "$program" ] || e2e_fail "usr/bin/pyrlax is not executable"
readelf -S "$program" | grep -q -E '\.(symtab|debug_info)' && e2e_fail "the program is not stripped"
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
exec_line=$(entry Exec)
command=${exec_line%% *}
[ -x "$root/usr/bin/$command" ] || [ -x "$root/usr/games/$command" ] ||
    e2e_fail "Exec=$exec_line names no program of the package"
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
[ "$(tag binary)" = "$command" ] || e2e_fail "the metainfo provides binary $(tag binary)"
grep -q "<release version=\"$version\"" "$metainfo" || e2e_fail "the metainfo has no release $version"
[ "$(tag project_license)" = GPL-3.0-or-later ] || e2e_fail "the metainfo's licence is $(tag project_license)"
copyright="$root/usr/share/doc/pyrlax/copyright"
{ head -n 1 "$copyright" | grep -q '^Format: .*/copyright-format/1.0/$' && grep -qx 'License: GPL-3+' "$copyright"; } ||
    e2e_fail "the copyright file is not in Debian's machine-readable format, with GPL-3+"

e2e_log "manual page"
manpage="$root/usr/share/man/man6/pyrlax.6.gz"
gzip -t "$manpage" || e2e_fail "the manual page is not gzip"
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

e2e_log "started from the desktop entry"
e2e_start_x
read -r -a exec_words <<<"$exec_line"
e2e_start_app env PATH="$root/usr/bin:$root/usr/games:$PATH" "${exec_words[@]}"
menu=$(e2e_window Pyrlax)
xprop -id "$menu" WM_CLASS | grep -qF "\"$(entry StartupWMClass)\"" ||
    e2e_fail "StartupWMClass=$(entry StartupWMClass) does not match $(xprop -id "$menu" WM_CLASS)"
e2e_click "$menu" menu.exit
e2e_wait_exit 10 || e2e_fail "the installed program did not end after Выход"
[ "$EXIT_STATUS" = 0 ] || e2e_fail "exit status $EXIT_STATUS after Выход"
echo "package e2e passed"
