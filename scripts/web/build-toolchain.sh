#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the WebAssembly toolchain: libjpeg-turbo and Qt Base (Core, Gui,
# Widgets and the wasm platform plugin), static and without threads, for
# Debian's emscripten, from Debian's source packages fetched with apt-get
# source. The result goes into a cache folder outside the repository, keyed
# by the versions (see scripts/web/env.sh); once built, a second run does
# nothing.
#   scripts/web/build-toolchain.sh     (PYRLAX_WEB_JOBS, default: every core)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# Emscripten and the rest first: env.sh reads the installed versions.
# shellcheck source=scripts/web/deps.sh
source "$here/deps.sh"
"$here/../../install-deps.sh" "${web_packages[@]}"
# shellcheck source=scripts/web/env.sh
source "$here/env.sh"
jobs=${PYRLAX_WEB_JOBS:-$(nproc)}

# shellcheck source=scripts/toolchain-steps.sh
source "$here/../toolchain-steps.sh"
toolchain_start web "$web_prefix" "$web_stamp"
web_emsdk
# Left out of Qt's resources: its faces and its styles' icons, none of which
# the game shows (the patch says which).
patch -d "$qt_source" -p1 --forward --quiet <"$here/qt-web-size.patch"

# The same files from every build: the work and prefix folders are mapped
# away in __FILE__ and debug information.
prefix_maps="-ffile-prefix-map=$work=. -ffile-prefix-map=$web_prefix=."
cross=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$web_toolchain_file" -DCMAKE_INSTALL_PREFIX="$web_prefix"
       -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="$prefix_maps" -DCMAKE_CXX_FLAGS="$prefix_maps")

# libjpeg-turbo without SIMD. CMake's type-size check reads the sizes out of
# the compiled object, which it cannot do in a wasm one: wasm32's sizes are
# given.
libjpeg_turbo -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4

# What the windows never reach, turned off so that the program carries less:
# the widgets, dialogs and models the game has none of (its controls are
# labels, push buttons, a spin box, a slider, a plain text box and the error
# box), style sheets, and Gui's text and picture formats but BMP, PNG and XPM;
# the MIME database (some 300 KiB, for drops and file types the page never
# sees), gestures, animations and effects, tool tips, status tips and What's
# This, the Windows style (the page draws with Fusion, which does not derive
# from it), floating-point images, and what a page has no use for: tablets,
# sessions, a tray, shared memory, file watching, command lines, other
# calendars.
# The file system model (the wasm plugin uses it), the item views, the main
# window, its tool bar and menu bar, the graphics
# view, and XPM pictures (drag and drop's cursors) stay: Qt 6.4's widgets
# library does not build without them.
unused_features=()
for feature in treewidget listwidget tablewidget \
    commandlinkbutton datetimeedit calendarwidget textbrowser splashscreen splitter formlayout \
    lcdnumber tabbar tabwidget combobox fontcombobox toolbox dockwidget mdiarea \
    statusbar dial graphicseffect syntaxhighlighter sizegrip keysequenceedit \
    colordialog filedialog fontdialog progressdialog inputdialog errormessage wizard completer \
    fscompleter undoview undocommand undostack undogroup datawidgetmapper style_stylesheet \
    standarditemmodel stringlistmodel sortfilterproxymodel identityproxymodel \
    transposeproxymodel concatenatetablesproxymodel textodfwriter textmarkdownreader \
    textmarkdownwriter movie imageformat_ppm imageformat_xbm pdf \
    mimetype_database gestures effects whatsthis statustip tooltip picture tabletevent \
    sessionmanager systemtrayicon raster_fp image_heuristic_mask imageio_text_loading \
    style_windows commandlineparser filesystemwatcher sharedmemory systemsemaphore \
    jalalicalendar hijricalendar islamiccivilcalendar cborstreamwriter stackedwidget \
    rubberband scroller animation; do
    unused_features+=("-DFEATURE_$feature=OFF")
done

# Qt Base, static and without threads (no SharedArrayBuffer needed from the
# web host). Only what the game uses: no network, SQL, D-Bus, printing, XML
# or test library; pictures in JPEG go through libjpeg directly, and the
# page's icon is a file of its own, so Qt's image formats stay at its
# built-in BMP and PNG. Optimised for size (-Os): the download is most of
# the page's start-up.
qt_base -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten -DBUILD_SHARED_LIBS=OFF -DFEATURE_thread=OFF \
    -DFEATURE_optimize_size=ON \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=OFF \
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF "${unused_features[@]}"
toolchain_done web "$web_prefix" "$web_stamp" "$web_key"
