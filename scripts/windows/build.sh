#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds Pyrlax for Windows with the toolchain that
# scripts/windows/build-toolchain.sh made, with warnings as errors; runs the
# unit, controls and forms tests under Wine on Qt's offscreen platform and
# checks the exe's resources; lays out the program folder (pyrlax.exe, exactly
# the DLLs and plugins it loads, README.txt and LICENSES/), zips it and builds
# the installer from it; then plays the zipped program under Wine on Xvfb with
# openbox (tests/wine/pyrlax_test.sh) and installs, runs and uninstalls the
# installer there (tests/wine/installer_test.sh).
#   scripts/windows/build.sh   -> build-windows/pyrlax-VERSION-windows-x86_64.zip
#                                 build-windows/pyrlax-VERSION-setup.exe
# Both are the same bytes from every build of one commit: no time stamps in
# the PE headers, files in sorted order with their times from SOURCE_DATE_EPOCH
# (cmake/Reproducible.cmake: the last commit's time unless set), no path of
# the build machine inside.
# PYRLAX_WINDOWS_ARTEFACTS_ONLY=1 builds the two artefacts and skips every test.
set -euo pipefail
cd "$(dirname "$0")/../.."
# The cross compiler, Wine, the zip tools and NSIS, also where the toolchain
# came from a cache rather than from build-toolchain.sh on this machine.
# shellcheck source=scripts/windows/deps.sh
source scripts/windows/deps.sh
./install-deps.sh "${windows_packages[@]}"
# shellcheck source=scripts/windows/env.sh
source scripts/windows/env.sh
toolchain_needed "$windows_stamp" scripts/windows/build-toolchain.sh
jobs=${PYRLAX_WINDOWS_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}
build=$PWD/build-windows
# shellcheck source=scripts/toolchain-steps.sh
source scripts/toolchain-steps.sh

tests=ON
[ "${PYRLAX_WINDOWS_ARTEFACTS_ONLY:-0}" = 1 ] && tests=OFF

# GoogleTest from the sources that libgtest-dev installs, cross-built once.
gtest=$build/googletest
if [ "$tests" = ON ] && [ ! -f "$gtest/.complete" ]; then
    cmake -S /usr/src/googletest -B "$build/googletest-build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$windows_prefix/mingw.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$gtest" -DBUILD_GMOCK=OFF >/dev/null
    cmake --build "$build/googletest-build" -j"$jobs" >/dev/null
    cmake --install "$build/googletest-build" >/dev/null
    touch "$gtest/.complete"
    stage "cross-built GoogleTest"
fi

# The game. Tests run through Wine (CMake's emulator for the test programs).
# The linker writes no time stamp, so the exe is the same at any time
# (cmake/Reproducible.cmake keeps the folders out of it).
"$windows_prefix/bin/qt-cmake" -S . -B "$build/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DPYRLAX_WINDOWS_PREFIX="$windows_prefix;$gtest" -DPYRLAX_WERROR=ON -DPYRLAX_TOOLS=OFF \
    -DPYRLAX_TESTS="$tests" -DCMAKE_CROSSCOMPILING_EMULATOR=wine \
    -DCMAKE_EXE_LINKER_FLAGS=-Wl,--no-insert-timestamp >/dev/null
cmake --build "$build/game" -j"$jobs"
stage "built the game (tests $tests)"
# The time every file of the artefacts carries, as the configuration took it.
SOURCE_DATE_EPOCH=$(cat "$build/game/source-date-epoch")
export SOURCE_DATE_EPOCH
# shellcheck source=packaging/windows/product.in # as CMake writes it
source "$build/game/windows-product.sh"
# The table of the windows that the tests under Wine read, written by the build.
export PYRLAX_WINDOW_TABLE=$build/game/windows.tsv

# shellcheck source=scripts/windows/wine.sh
source scripts/windows/wine.sh
if [ "$tests" = ON ]; then
    bash tests/windows/resources_test.sh "$build/game/pyrlax.exe" "$build/game/windows-product.sh"
    stage "checked the exe's icon, version and manifest"
    wine_prefix "$build/wine"
    # The test programs find Qt and MinGW's run-time libraries on Wine's path.
    WINEPATH=$(winepath -w "$windows_prefix/bin")
    while read -r dir; do
        WINEPATH="$WINEPATH;$(winepath -w "$dir")"
    done < <(mingw_runtime_dirs)
    export WINEPATH
    # Wine hands a program none of the Unix QT_* variables, only WINEQT_* ones,
    # renamed. Qt's offscreen platform on Windows has no system fonts: its font
    # database reads one folder, here the Liberation and DejaVu faces, and the
    # DejaVu maths face without Cyrillic that the fonts test needs.
    fonts=$build/fonts
    mkdir -p "$fonts"
    for face in "Liberation Sans" "Liberation Sans:bold" "Liberation Sans:italic" \
        "Liberation Sans:bold:italic" "DejaVu Sans" "DejaVu Sans:bold" "DejaVu Sans Condensed" \
        "DejaVu Sans Condensed:bold" "DejaVu Math TeX Gyre"; do
        ln -sf "$(fc-match -f '%{file}' "$face")" "$fonts/"
    done
    export WINEQT_QPA_PLATFORM=offscreen WINEQT_ACCESSIBILITY=0
    WINEQT_QPA_FONTDIR=$(winepath -w "$fonts")
    export WINEQT_QPA_FONTDIR
    # Three programs measure drawn text to the pixel and fail on the offscreen
    # platform's FreeType rendering on Windows (a label's 1-pixel shadow, the
    # sponsor notice 2 px wider than on Linux against the offscreen frame, and
    # the useful-information window's first label past its edge); the
    # end-to-end run below checks those windows on the real Windows platform.
    # The language tests set the locale variables that Qt reads on Linux; on
    # Windows it asks the system for the user's languages, and Wine answers
    # from its own start-up locale. The Debian package's checks belong to the
    # Linux build.
    ctest --test-dir "$build/game" -LE '^(e2e|package)$' \
        -E '^(controls\.label_test|forms\.(infowindows|fit)_test|language\..*)$' \
        --output-on-failure -j"$jobs"
    unset WINEPATH WINEQT_QPA_PLATFORM WINEQT_ACCESSIBILITY WINEQT_QPA_FONTDIR
    stage "ran the unit, controls and forms tests under Wine"
fi

# The program folder: the DLLs that pyrlax.exe and its plugins import, found
# by walking the import tables (system DLLs are the ones found in neither
# Qt's nor MinGW's folder), then zipped.
name=pyrlax-$product_version-windows-x86_64
folder=$build/$name
rm -rf "$folder" "$build/$name.zip"
mkdir -p "$folder"
cp "$build/game/pyrlax.exe" "$folder/"
# The one plugin: the Windows platform. Not the ICO reader (the program reads
# its window icon itself), nor the Vista style: its push buttons keep wider
# margins than the classic Windows style built into Qt Widgets and cut off the
# longest menu caption.
mkdir -p "$folder/platforms"
cp "$windows_prefix/plugins/platforms/qwindows.dll" "$folder/platforms/"
mapfile -t runtime_dirs < <(mingw_runtime_dirs)
pending=("$folder/pyrlax.exe" "$folder"/*/*.dll)
while [ ${#pending[@]} -gt 0 ]; do
    file=${pending[0]}
    pending=("${pending[@]:1}")
    for dll in $(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p'); do
        [ -e "$folder/$dll" ] && continue
        for dir in "$windows_prefix/bin" "${runtime_dirs[@]}"; do
            if [ -f "$dir/$dll" ]; then
                cp "$dir/$dll" "$folder/$dll"
                pending+=("$folder/$dll")
                break
            fi
        done
    done
done
# The symbols stay in the build folders; the program's files go without them.
# strip writes a time stamp into each PE header it rewrites (SOURCE_DATE_EPOCH
# or the time now); it goes back to 0, as the linker left it.
while read -r file; do
    x86_64-w64-mingw32-strip --strip-unneeded "$file"
    header=$(od -An -tu4 -j 60 -N 4 "$file" | tr -d ' ')
    printf '\0\0\0\0' | dd of="$file" bs=1 seek=$((header + 8)) conv=notrunc status=none
done < <(find "$folder" \( -name '*.exe' -o -name '*.dll' \))
# The readme and the licences of everything the folder holds.
scripts/windows/licences.sh "$folder"
stage "laid out $name ($(find "$folder" -name '*.dll' | wc -l) DLLs) with its readme and licences"

# The zip: entries in sorted order, every one with the same time and modes,
# no extra fields (owner, Unix times); zip stores local time, hence UTC.
find "$folder" -type d -exec chmod 755 {} + -o -type f -exec chmod 644 {} +
find "$folder" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
(cd "$build" && find "$name" -type f | LC_ALL=C sort | TZ=UTC zip -qX9 -@ "$name.zip")
# The installer: the folder file by file in the same order, and the same
# files removed again by the uninstaller, deepest folder first.
installer=$build/pyrlax-$product_version-setup.exe
nsis=$build/installer
rm -rf "$nsis" "$installer"
mkdir -p "$nsis"
(
    cd "$folder"
    find . -type d | LC_ALL=C sort | while read -r dir; do
        dir=${dir#.}
        echo "SetOutPath \"\$INSTDIR${dir//\//\\}\""
        find ".$dir" -maxdepth 1 -type f | LC_ALL=C sort | while read -r file; do
            echo "File \"$folder/${file#./}\""
        done
    done >"$nsis/files.nsh"
    # shellcheck disable=SC2016 # $INSTDIR is NSIS's
    find . -type f | LC_ALL=C sort | sed 's|^\./||; s|/|\\|g; s|.*|Delete "$INSTDIR\\&"|' >"$nsis/remove.nsh"
    # shellcheck disable=SC2016 # $INSTDIR is NSIS's
    find . -mindepth 1 -type d | LC_ALL=C sort -r | sed 's|^\./||; s|/|\\|g; s|.*|RMDir "$INSTDIR\\&"|' \
        >>"$nsis/remove.nsh"
)
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$product_version" -DVERSION_DOTS="$product_version_dots" \
    -DPUBLISHER="$product_publisher" -DDESCRIPTION="$product_description" \
    -DCOPYRIGHT="$product_copyright" -DICON="$PWD/assets/pyrlax-windows.ico" \
    -DLICENCE="$folder/LICENSES/pyrlax/GPL-3.0.txt" \
    -DFILES="$nsis/files.nsh" -DREMOVE="$nsis/remove.nsh" -DOUTFILE="$installer" \
    packaging/windows/installer.nsi
stage "zipped $name and built $(basename "$installer")"

if [ "$tests" = OFF ]; then
    echo "Windows artefacts built in $((SECONDS - started)) s: $build/$name.zip, $installer"
    exit 0
fi
# The zipped program, unpacked afresh: its licences, then played on a real X
# server; then the installer installs, runs and uninstalls it there.
rm -rf "$build/unzipped"
unzip -q "$build/$name.zip" -d "$build/unzipped"
bash tests/windows/licences_test.sh "$build/unzipped/$name"
bash tests/windows/hardening_test.sh "$build/unzipped/$name"
bash tests/wine/pyrlax_test.sh "$build/unzipped/$name/pyrlax.exe"
stage "played the zipped program under Wine"
bash tests/wine/installer_test.sh "$installer" "$build/unzipped/$name"
stage "installed, ran and uninstalled $(basename "$installer") under Wine"
echo "Windows build and tests passed in $((SECONDS - started)) s: $build/$name.zip, $installer"
