# SPDX-License-Identifier: GPL-3.0-or-later
# The faces a web page's program carries (app/platform/fonts_web.cpp): the
# regular, bold and italic Liberation Sans of Debian's fonts-liberation, the
# first stand-in for the layouts' faces, cut down by fontTools to the letters
# of every language the program speaks (Basic Latin, Latin-1, Cyrillic with
# Ukrainian's Ґ, general punctuation, №), which takes each face from about
# 400 KiB to a sixth of it. A cut face is a modified one, which the original's
# licence forbids to carry its reserved name: the cut faces are the family
# "Pyrlax Sans" (scripts/web/cut-face.py), in files of that name. Compiled in
# as the resource "webfonts", under :/fonts/web.
set(PYRLAX_WEB_FONT_DIR /usr/share/fonts/truetype/liberation CACHE PATH
    "Where the Liberation Sans faces the web build cuts down are")
find_program(PYRLAX_FONTTOOLS_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT PYRLAX_FONTTOOLS_PYTHON)
    message(FATAL_ERROR "the web build cuts its fonts with Debian's python3-fonttools, which is missing")
endif()
set(web_font_family "Pyrlax Sans")
set(web_font_cutter ${PROJECT_SOURCE_DIR}/scripts/web/cut-face.py)
set(web_fonts_dir ${CMAKE_CURRENT_BINARY_DIR}/webfonts)
set(web_fonts_qrc ${web_fonts_dir}/webfonts.qrc)
set(web_fonts_qrc_text "<RCC><qresource prefix=\"/fonts/web\">\n")
set(web_fonts)
foreach(style Regular Bold Italic)
    set(source LiberationSans-${style}.ttf)
    set(face PyrlaxSans-${style}.ttf)
    add_custom_command(OUTPUT ${web_fonts_dir}/${face}
                       COMMAND ${PYRLAX_FONTTOOLS_PYTHON} ${web_font_cutter}
                               ${PYRLAX_WEB_FONT_DIR}/${source} ${web_fonts_dir}/${face}
                               ${web_font_family}
                               U+0020-007E,U+00A0-00FF,U+0400-045F,U+0490-0491,U+2010-2044,U+2116
                       DEPENDS ${PYRLAX_WEB_FONT_DIR}/${source} ${web_font_cutter}
                       COMMENT "Cutting ${source} down to the windows' letters as ${face}"
                       VERBATIM)
    list(APPEND web_fonts ${web_fonts_dir}/${face})
    string(APPEND web_fonts_qrc_text "<file>${face}</file>\n")
endforeach()
string(APPEND web_fonts_qrc_text "</qresource></RCC>\n")
file(CONFIGURE OUTPUT ${web_fonts_qrc} CONTENT "${web_fonts_qrc_text}")
add_custom_command(OUTPUT qrc_webfonts.cpp
                   COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${PYRLAX_SOURCE_DATE_EPOCH}
                           $<TARGET_FILE:Qt6::rcc> --name webfonts --no-zstd -o qrc_webfonts.cpp
                           ${web_fonts_qrc}
                   DEPENDS ${web_fonts_qrc} ${web_fonts} ${PROJECT_BINARY_DIR}/source-date-epoch
                   COMMENT "Compiling the web page's fonts"
                   VERBATIM)
target_sources(pyrlax_core PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/qrc_webfonts.cpp)
