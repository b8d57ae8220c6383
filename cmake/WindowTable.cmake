# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the table of the program's windows that every test layer reads, from
# the registry in Forms() (app/startup.cpp), the layouts (assets/UnitN.ui) and
# the translations (translations/pyrlax_<language>.ts). It runs in CMake's
# script mode, so a cross build, which cannot run the program it builds,
# writes the same table.
#   cmake -DSOURCE_DIR=<source tree> -DOUTPUT=<file> -P cmake/WindowTable.cmake
#
# One fact a line, a key and its value split by a tab; sizes and places in
# pixels at scale 1, a rectangle as "x y width height", a centre as "x y":
#   windows              the windows' names in the order of Forms(), the menu first
#   languages            the languages present, the source (ru) first
#   W.class              the window's class (TForm4)
#   W.title.L            its title in language L
#   W.outer              its stored outer rectangle on the screen, frame included
#   W.opener             the menu's button that opens it (not for the menu)
#   W.closer             its closing button
#   W.opener.rect        and W.closer.rect: the button's rectangle in its window
#   W.opener.centre      and W.closer.centre: its centre, where a click lands
#   W.opener.text.L      and W.closer.text.L: its caption in language L
#   W.opener.tab         the Tab presses from the menu's first tab stop to the opener
#   W.word.L.SOURCE      every one-line text of the window's translations, by its
#                        source text, in language L (the source itself in ru):
#                        the words that the tests look for, in whatever language

cmake_policy(VERSION 3.25)

# Reads a text file into a list of its lines. The characters that CMake's lists
# treat specially (; [ ]) are stood in for, and unescape() puts them back.
function(read_lines file out)
    file(READ ${file} text)
    string(REPLACE ";" "@semicolon@" text "${text}")
    string(REPLACE "[" "@open@" text "${text}")
    string(REPLACE "]" "@close@" text "${text}")
    string(REPLACE "\n" ";" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The text of an XML element with the stand-ins of read_lines put back.
function(unescape text out)
    string(REPLACE "@semicolon@" "\;" text "${text}")
    string(REPLACE "@open@" "[" text "${text}")
    string(REPLACE "@close@" "]" text "${text}")
    string(REPLACE "&lt\;" "<" text "${text}")
    string(REPLACE "&gt\;" ">" text "${text}")
    string(REPLACE "&quot\;" "\"" text "${text}")
    string(REPLACE "&apos\;" "'" text "${text}")
    string(REPLACE "&amp\;" "&" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A layout's facts, as variables prefixed with PREFIX: title, position, size,
# the tab order (tabstops), and for each named control NAME its rect
# (NAME.rect) and text (NAME.text).
function(read_layout file prefix)
    read_lines(${file} lines)
    set(widget "")
    set(property "")
    set(tabstops "")
    foreach(line IN LISTS lines)
        if(line MATCHES "<tabstop>([A-Za-z0-9_]+)</tabstop>")
            list(APPEND tabstops ${CMAKE_MATCH_1})
        elseif(line MATCHES "<widget class=\"[A-Za-z]+\" name=\"([A-Za-z0-9_]+)\"")
            set(widget ${CMAKE_MATCH_1})
        elseif(line MATCHES "<property name=\"([A-Za-z]+)\"")
            set(property ${CMAKE_MATCH_1})
        elseif(line MATCHES "<point><x>([0-9]+)</x><y>([0-9]+)</y></point>"
               AND property STREQUAL "screenPosition")
            set(${prefix}.position "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}" PARENT_SCOPE)
        elseif(line MATCHES "<size><width>([0-9]+)</width><height>([0-9]+)</height></size>"
               AND property STREQUAL "outerSize")
            set(${prefix}.size "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}" PARENT_SCOPE)
        elseif(line MATCHES "<rect><x>([0-9]+)</x><y>([0-9]+)</y><width>([0-9]+)</width><height>([0-9]+)</height></rect>"
               AND property STREQUAL "geometry")
            set(${prefix}.${widget}.rect
                "${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4}" PARENT_SCOPE)
        elseif(line MATCHES "<string( notr=\"true\")?>(.*)</string>")
            unescape("${CMAKE_MATCH_2}" text)
            if(property STREQUAL "windowTitle")
                set(${prefix}.title "${text}" PARENT_SCOPE)
            elseif(property STREQUAL "text")
                set(${prefix}.${widget}.text "${text}" PARENT_SCOPE)
            endif()
        endif()
    endforeach()
    set(${prefix}.tabstops "${tabstops}" PARENT_SCOPE)
endfunction()

# A translation's one-line messages, as variables PREFIX.CONTEXT.SOURCE set to
# their translation; each context's sources, the first time they are met, are
# numbered in sources.CONTEXT.N, N from 0 to sources.CONTEXT.count - 1.
function(read_translation file prefix)
    read_lines(${file} lines)
    set(context "")
    set(source "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^ *<name>(.*)</name>")
            set(context "${CMAKE_MATCH_1}")
        elseif(line MATCHES "<source>(.*)</source>")
            unescape("${CMAKE_MATCH_1}" source)
        elseif(line MATCHES "<translation[^>]*>(.+)</translation>" AND NOT source STREQUAL "")
            unescape("${CMAKE_MATCH_1}" text)
            set("${prefix}.${context}.${source}" "${text}" PARENT_SCOPE)
            if(NOT DEFINED "source.${context}.${source}")
                set("source.${context}.${source}" 1)
                set("source.${context}.${source}" 1 PARENT_SCOPE)
                if(NOT DEFINED sources.${context}.count)
                    set(sources.${context}.count 0)
                endif()
                set("sources.${context}.${sources.${context}.count}" "${source}" PARENT_SCOPE)
                math(EXPR sources.${context}.count "${sources.${context}.count} + 1")
                set(sources.${context}.count ${sources.${context}.count} PARENT_SCOPE)
            endif()
            set(source "")
        elseif(line MATCHES "</message>")
            set(source "")
        endif()
    endforeach()
endfunction()

# What a window's text reads in a language: its translation, or else itself
# (a text marked as no language, or the source language).
function(translated language context text out)
    if(DEFINED "tr.${language}.${context}.${text}")
        set(${out} "${tr.${language}.${context}.${text}}" PARENT_SCOPE)
    else()
        set(${out} "${text}" PARENT_SCOPE)
    endif()
endfunction()

set(languages ru)
file(GLOB translations ${SOURCE_DIR}/translations/pyrlax_*.ts)
list(SORT translations)
foreach(file ${translations})
    string(REGEX REPLACE ".*/pyrlax_(.*)\\.ts$" "\\1" language ${file})
    list(APPEND languages ${language})
    read_translation(${file} tr.${language})
endforeach()

# The registry's rows: {"name", &FormN, "opening button", "closing button"}.
file(STRINGS ${SOURCE_DIR}/app/startup.cpp rows
     REGEX "^ *{\"[a-z0-9]+\", &Form[0-9]+, \"[A-Za-z0-9_]*\", \"[A-Za-z0-9_]+\"},?$")
set(names "")
set(table "")
foreach(row ${rows})
    string(REGEX MATCH "{\"([a-z0-9]+)\", &Form([0-9]+), \"([A-Za-z0-9_]*)\", \"([A-Za-z0-9_]+)\"}"
           _ "${row}")
    set(name ${CMAKE_MATCH_1})
    set(number ${CMAKE_MATCH_2})
    set(opener "${CMAKE_MATCH_3}")
    set(closer ${CMAKE_MATCH_4})
    if(names STREQUAL "" AND NOT opener STREQUAL "")
        message(FATAL_ERROR "the first window of Forms() is the menu, which no button opens")
    endif()
    list(APPEND names ${name})
    set(class TForm${number})
    if(NOT DEFINED menu)
        set(menu ${name})
        set(menu_class ${class})
    endif()
    read_layout(${SOURCE_DIR}/assets/Unit${number}.ui layout.${name})
    foreach(fact title position size)
        if(NOT DEFINED layout.${name}.${fact})
            message(FATAL_ERROR "assets/Unit${number}.ui has no window ${fact}")
        endif()
    endforeach()
    string(APPEND table "${name}.class\t${class}\n")
    foreach(language ${languages})
        translated(${language} ${class} "${layout.${name}.title}" title)
        string(APPEND table "${name}.title.${language}\t${title}\n")
    endforeach()
    string(APPEND table "${name}.outer\t${layout.${name}.position} ${layout.${name}.size}\n")
    # The opening button is the menu's, the closing one the window's own.
    foreach(role opener closer)
        if(role STREQUAL "opener")
            set(owner ${menu})
            set(owner_class ${menu_class})
        else()
            set(owner ${name})
            set(owner_class ${class})
        endif()
        set(button "${${role}}")
        if(button STREQUAL "")
            continue()
        endif()
        set(rect "${layout.${owner}.${button}.rect}")
        if(rect STREQUAL "")
            message(FATAL_ERROR "the ${role} of ${name}, ${button}, has no geometry in its layout")
        endif()
        string(REPLACE " " ";" r "${rect}")
        list(GET r 0 x)
        list(GET r 1 y)
        list(GET r 2 w)
        list(GET r 3 h)
        math(EXPR cx "${x} + ${w} / 2")
        math(EXPR cy "${y} + ${h} / 2")
        string(APPEND table "${name}.${role}\t${button}\n${name}.${role}.rect\t${rect}\n"
               "${name}.${role}.centre\t${cx} ${cy}\n")
        foreach(language ${languages})
            translated(${language} ${owner_class} "${layout.${owner}.${button}.text}" text)
            string(APPEND table "${name}.${role}.text.${language}\t${text}\n")
        endforeach()
        if(role STREQUAL "opener")
            list(FIND layout.${owner}.tabstops ${button} tab)
            if(tab LESS 0)
                message(FATAL_ERROR "the menu's tab order lacks ${button}, the opener of ${name}")
            endif()
            string(APPEND table "${name}.opener.tab\t${tab}\n")
        endif()
    endforeach()
    if(DEFINED sources.${class}.count)
        math(EXPR last "${sources.${class}.count} - 1")
        foreach(index RANGE ${last})
            set(source "${sources.${class}.${index}}")
            foreach(language ${languages})
                translated(${language} ${class} "${source}" text)
                string(APPEND table "${name}.word.${language}.${source}\t${text}\n")
            endforeach()
        endforeach()
    endif()
endforeach()
if(names STREQUAL "")
    message(FATAL_ERROR "no window found in the registry of app/startup.cpp")
endif()
string(REPLACE ";" " " names "${names}")
string(REPLACE ";" " " languages "${languages}")
# Written only when it changed, so that what depends on it is rebuilt only then.
file(WRITE ${OUTPUT}.new "windows\t${names}\nlanguages\t${languages}\n${table}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
