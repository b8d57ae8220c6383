# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# Writes OUTPUT, a header that defines WindowLetters: every character beyond
# ASCII that the windows can show, sorted, from the texts of LAYOUTS (Qt
# Designer files), TRANSLATIONS (.ts files: the source and each language's
# text) and the string literals of CODE. Run as
#   cmake -DOUTPUT=... -DLAYOUTS=a;b -DTRANSLATIONS=... -DCODE=... -P Letters.cmake
set(texts "")
foreach(file ${LAYOUTS} ${TRANSLATIONS})
    file(READ ${file} content)
    string(APPEND texts "${content}")
endforeach()
foreach(file ${CODE})
    file(READ ${file} content)
    string(REGEX MATCHALL "\"[^\"\n]*\"" literals "${content}")
    string(APPEND texts "${literals}")
endforeach()
# What is left once ASCII is gone is whole UTF-8 sequences, one after another.
string(REGEX REPLACE "[\t\n\r -~]+" "" texts "${texts}")
string(HEX "${texts}" hex)
string(REGEX MATCHALL "[cd][0-9a-f][89ab][0-9a-f]|e[0-9a-f][89ab][0-9a-f][89ab][0-9a-f]|f[0-7][89ab][0-9a-f][89ab][0-9a-f][89ab][0-9a-f]" characters "${hex}")
list(REMOVE_DUPLICATES characters)
set(points "")
foreach(c ${characters})
    string(LENGTH ${c} length)
    if(length EQUAL 4)
        math(EXPR point "((0x${c} >> 8) & 0x1f) << 6 | (0x${c} & 0x3f)")
    elseif(length EQUAL 6)
        math(EXPR point "((0x${c} >> 16) & 0x0f) << 12 | ((0x${c} >> 8) & 0x3f) << 6 | (0x${c} & 0x3f)")
    else()
        math(EXPR point "((0x${c} >> 24) & 0x07) << 18 | ((0x${c} >> 16) & 0x3f) << 12 | ((0x${c} >> 8) & 0x3f) << 6 | (0x${c} & 0x3f)")
    endif()
    list(APPEND points ${point})
endforeach()
list(SORT points COMPARE NATURAL)
set(escapes "")
foreach(point ${points})
    math(EXPR digits "${point}" OUTPUT_FORMAT HEXADECIMAL)
    string(SUBSTRING ${digits} 2 -1 digits)
    string(LENGTH ${digits} length)
    if(point GREATER 0xffff)
        set(width 8)
        set(escape "\\U")
    else()
        set(width 4)
        set(escape "\\u")
    endif()
    while(length LESS width)
        string(PREPEND digits 0)
        math(EXPR length "${length} + 1")
    endwhile()
    string(APPEND escapes "${escape}${digits}")
endforeach()
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "// Written by the build from the windows' texts in every language.
#pragma once

inline constexpr char16_t WindowLetters[] = u\"@escapes@\";
" @ONLY)
