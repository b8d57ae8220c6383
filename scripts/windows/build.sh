#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds Pyrlax for Windows with the toolchain that
# scripts/windows/build-toolchain.sh made, with warnings as errors; runs the
# unit, controls and forms tests under Wine on Qt's offscreen platform; lays
# out the program folder (pyrlax.exe and exactly the DLLs and plugins it
# loads) and zips it; then plays the zipped program under Wine on Xvfb with
# openbox (tests/wine/pyrlax_test.sh).
#   scripts/windows/build.sh        -> build-windows/pyrlax-VERSION-windows-x86_64.zip
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=scripts/windows/env.sh
source scripts/windows/env.sh
if [ ! -f "$windows_stamp" ]; then
    echo "no Windows toolchain in $windows_prefix: run scripts/windows/build-toolchain.sh" >&2
    exit 1
fi
jobs=${PYRLAX_WINDOWS_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}
build=$PWD/build-windows
started=$SECONDS
stage_started=$SECONDS
stage() {
    echo "== ${1}: $((SECONDS - stage_started)) s"
    stage_started=$SECONDS
}

# GoogleTest from the sources that libgtest-dev installs, cross-built once.
gtest=$build/googletest
if [ ! -f "$gtest/.complete" ]; then
    cmake -S /usr/src/googletest -B "$build/googletest-build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$windows_prefix/mingw.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$gtest" -DBUILD_GMOCK=OFF >/dev/null
    cmake --build "$build/googletest-build" -j"$jobs" >/dev/null
    cmake --install "$build/googletest-build" >/dev/null
    touch "$gtest/.complete"
    stage "cross-built GoogleTest"
fi

# The game. Tests run through Wine (CMake's emulator for the test programs).
"$windows_prefix/bin/qt-cmake" -S . -B "$build/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DPYRLAX_WINDOWS_PREFIX="$windows_prefix;$gtest" -DPYRLAX_WERROR=ON -DPYRLAX_TOOLS=OFF \
    -DCMAKE_CROSSCOMPILING_EMULATOR=wine >/dev/null
cmake --build "$build/game" -j"$jobs"
stage "built the game and its tests"

# shellcheck source=scripts/windows/wine.sh
source scripts/windows/wine.sh
wine_prefix "$build/wine"
# The test programs find Qt and MinGW's run-time libraries on Wine's path.
WINEPATH=$(winepath -w "$windows_prefix/bin")
while read -r dir; do
    WINEPATH="$WINEPATH;$(winepath -w "$dir")"
done < <(mingw_runtime_dirs)
export WINEPATH
# Wine hands a program none of the Unix QT_* variables, only WINEQT_* ones,
# renamed. Qt's offscreen platform on Windows has no system fonts: its font
# database reads one folder, here the Liberation and DejaVu faces.
fonts=$build/fonts
mkdir -p "$fonts"
for face in "Liberation Sans" "Liberation Sans:bold" "Liberation Sans:italic" \
    "Liberation Sans:bold:italic" "DejaVu Sans" "DejaVu Sans:bold" "DejaVu Sans Condensed" \
    "DejaVu Sans Condensed:bold"; do
    ln -sf "$(fc-match -f '%{file}' "$face")" "$fonts/"
done
export WINEQT_QPA_PLATFORM=offscreen WINEQT_ACCESSIBILITY=0
WINEQT_QPA_FONTDIR=$(winepath -w "$fonts")
export WINEQT_QPA_FONTDIR
# Two programs measure drawn text to the pixel and fail on the offscreen
# platform's FreeType rendering on Windows (a label's 1-pixel shadow, and the
# sponsor notice 2 px wider than on Linux against the offscreen frame); the
# end-to-end run below checks those windows on the real Windows platform.
ctest --test-dir "$build/game" -LE e2e -E '^(controls\.label_test|forms\.infowindows_test)$' \
    --output-on-failure -j"$jobs"
unset WINEPATH WINEQT_QPA_PLATFORM WINEQT_ACCESSIBILITY WINEQT_QPA_FONTDIR
stage "ran the unit, controls and forms tests under Wine"

# The program folder: the DLLs that pyrlax.exe and its plugins import, found
# by walking the import tables (system DLLs are the ones found in neither
# Qt's nor MinGW's folder), then zipped.
version=$(sed -n 's/^project(pyrlax VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=pyrlax-$version-windows-x86_64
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
find "$folder" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
(cd "$build" && zip -qr9 "$name.zip" "$name")
stage "laid out and zipped $name ($(find "$folder" -name '*.dll' | wc -l) DLLs)"

# The zipped program, unpacked afresh, played on a real X server.
rm -rf "$build/unzipped"
unzip -q "$build/$name.zip" -d "$build/unzipped"
bash tests/wine/pyrlax_test.sh "$build/unzipped/$name/pyrlax.exe"
stage "played the zipped program under Wine"
echo "Windows build and tests passed in $((SECONDS - started)) s: $build/$name.zip"
