# SPDX-License-Identifier: GPL-3.0-or-later
# The windows' languages. The Russian texts of the layouts and the code are
# the source; each translations/pyrlax_<language>.ts is one language, compiled
# by lrelease and carried in the resources under :/translations, where the
# program finds its languages (app/language.cpp). lupdate (the
# update_translations target) writes no source locations, so that a file
# changes only when a text does; the translations test runs it over the same
# sources, listed in translation-sources.lst, and compares.
find_package(Qt6 6.4 REQUIRED COMPONENTS LinguistTools)
set(PYRLAX_LUPDATE_OPTIONS -locations none -no-obsolete)
# The language of the source texts, SourceLanguage in the code.
set(PYRLAX_SOURCE_LANGUAGE ru)
target_compile_definitions(pyrlax_core PUBLIC PYRLAX_SOURCE_LANGUAGE="${PYRLAX_SOURCE_LANGUAGE}")
file(GLOB PYRLAX_TS_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/translations/pyrlax_*.ts)
set(PYRLAX_LANGUAGES)
foreach(ts ${PYRLAX_TS_FILES})
    string(REGEX REPLACE ".*/pyrlax_(.*)\\.ts$" "\\1" language ${ts})
    list(APPEND PYRLAX_LANGUAGES ${language})
endforeach()
get_target_property(core_sources pyrlax_core SOURCES)
# The web page's own texts (scripts/web/page-texts.py), translated with the
# program's.
list(APPEND core_sources packaging/web/texts.js)
qt_add_translations(pyrlax_core TS_FILES ${PYRLAX_TS_FILES} SOURCES ${core_sources}
                    LUPDATE_OPTIONS ${PYRLAX_LUPDATE_OPTIONS} QM_FILES_OUTPUT_VARIABLE qm_files)
list(TRANSFORM core_sources PREPEND ${PROJECT_SOURCE_DIR}/)
string(JOIN "\n" translation_sources ${core_sources})
file(CONFIGURE OUTPUT translation-sources.lst CONTENT "${translation_sources}\n")

# Qt's own texts in the source language and each translation's, for a Qt that
# has no translations folder beside it (Windows, the web): from the host's
# qtbase_<language>.qm, cut down by lconvert to the contexts of what the
# windows show of Qt's (the context menus of the time box and the help panes,
# their scroll bars, the error box's button), a twentieth of the whole.
if(WIN32 OR EMSCRIPTEN)
    set(qt_translations_default /usr/share/qt6/translations)
else()
    set(qt_translations_default "")
endif()
set(PYRLAX_QT_TRANSLATIONS ${qt_translations_default} CACHE PATH
    "The folder of Qt's qtbase_<language>.qm to carry in the resources (none: Qt's own folder at run time)")
set(PYRLAX_QT_CONTEXTS
    QAbstractSpinBox,QLineEdit,QPlatformTheme,QScrollBar,QUnicodeControlCharacterMenu,QWidgetTextControl)
set(qt_qm_files)
if(PYRLAX_QT_TRANSLATIONS)
    foreach(language ${PYRLAX_SOURCE_LANGUAGE} ${PYRLAX_LANGUAGES})
        set(whole ${PYRLAX_QT_TRANSLATIONS}/qtbase_${language}.qm)
        # Qt translates the source language; a translation's language it may not.
        if(NOT EXISTS ${whole} AND language STREQUAL PYRLAX_SOURCE_LANGUAGE)
            message(FATAL_ERROR "${whole} is missing: Debian's qt6-translations-l10n has Qt's translations")
        elseif(NOT EXISTS ${whole})
            continue()
        endif()
        set(cut ${CMAKE_CURRENT_BINARY_DIR}/qt-translations/qtbase_${language}.qm)
        add_custom_command(OUTPUT ${cut}
                           COMMAND ${CMAKE_COMMAND} -DLCONVERT=$<TARGET_FILE:Qt6::lconvert>
                                   -DINPUT=${whole} -DOUTPUT=${cut} -DCONTEXTS=${PYRLAX_QT_CONTEXTS}
                                   -P ${PROJECT_SOURCE_DIR}/cmake/CutQtTranslation.cmake
                           DEPENDS ${whole} ${PROJECT_SOURCE_DIR}/cmake/CutQtTranslation.cmake
                                   ${PROJECT_SOURCE_DIR}/cmake/qt-contexts.awk
                           COMMENT "Cutting qtbase_${language}.qm down to the windows' contexts"
                           VERBATIM)
        list(APPEND qt_qm_files ${cut})
    endforeach()
endif()

set(translations_qrc ${CMAKE_CURRENT_BINARY_DIR}/translations.qrc)
set(translation_lines)
foreach(qm ${qm_files} ${qt_qm_files})
    get_filename_component(name ${qm} NAME)
    string(APPEND translation_lines "<file alias=\"${name}\">${qm}</file>\n")
endforeach()
file(CONFIGURE OUTPUT ${translations_qrc} CONTENT [[<!DOCTYPE RCC>
<RCC version="1.0">
<qresource prefix="/translations">
@translation_lines@</qresource>
</RCC>
]] @ONLY)
list(APPEND qm_files ${qt_qm_files})

# The letters the windows show, in every language (forms/letters.h).
file(GLOB letters_layouts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*.ui)
file(GLOB letters_code CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/forms/*.cpp
     ${PROJECT_SOURCE_DIR}/forms/*.h ${PROJECT_SOURCE_DIR}/rules/*.cpp)
list(REMOVE_ITEM letters_code ${PROJECT_SOURCE_DIR}/forms/letters.h)
set(letters_header ${CMAKE_CURRENT_BINARY_DIR}/letters/windowletters.h)
add_custom_command(OUTPUT ${letters_header}
                   COMMAND ${CMAKE_COMMAND} -DOUTPUT=${letters_header} "-DLAYOUTS=${letters_layouts}"
                           "-DTRANSLATIONS=${PYRLAX_TS_FILES}" "-DCODE=${letters_code}"
                           -P ${PROJECT_SOURCE_DIR}/cmake/Letters.cmake
                   DEPENDS ${PROJECT_SOURCE_DIR}/cmake/Letters.cmake ${letters_layouts}
                           ${PYRLAX_TS_FILES} ${letters_code}
                   COMMENT "Collecting the windows' letters"
                   VERBATIM)
target_sources(pyrlax_core PRIVATE ${letters_header})
target_include_directories(pyrlax_core PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/letters)
