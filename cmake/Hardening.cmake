# SPDX-License-Identifier: GPL-3.0-or-later
# The hardening Debian builds its own packages with, for every configuration
# but Debug: the flags dpkg-buildflags gives with hardening=+all (fortified
# libc calls at -O2, the strong stack protector, format strings that cannot be
# forged, relocations read-only and bound at start-up) and a position-
# independent program. Where dpkg-buildflags is missing (a system without
# dpkg, or a cross build, whose target dpkg does not describe) the same flags
# are written out here. Control-flow and stack-clash protection are added
# where the compiler has them and dpkg-buildflags left them out, as Debian 12's
# dpkg (1.21) does.
#
# On Windows (MinGW-w64) the same compile flags hold; the checks behind the
# fortified calls and the stack protector are GCC's libssp, which
# -fstack-protector-strong on the link line brings in. Relocations there are
# the PE loader's, so the linker keeps instead what the loader honours:
# address space layout randomisation with a 64-bit address range, and no
# execution of data pages (binutils' defaults, named so that they stay).
#
# Every target links the interface library pyrlax_hardening; it is empty when
# PYRLAX_HARDENING is off, and the sanitizer and fuzzing builds keep their own
# flags. PYRLAX_HARDENED says whether the program gets the flags.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

add_library(pyrlax_hardening INTERFACE)
# Whether the program is built hardened: what the package's checks ask for.
set(PYRLAX_HARDENED OFF)
if(NOT PYRLAX_HARDENING OR PYRLAX_SANITIZE OR PYRLAX_FUZZ OR MSVC
   OR NOT CMAKE_SYSTEM_NAME MATCHES "^(Linux|Windows)$")
    return()
endif()

find_program(PYRLAX_DPKG_BUILDFLAGS dpkg-buildflags)
mark_as_advanced(PYRLAX_DPKG_BUILDFLAGS)
if(PYRLAX_DPKG_BUILDFLAGS AND NOT CMAKE_CROSSCOMPILING)
    # Path mapping is the project's own (cmake/Reproducible.cmake), so
    # dpkg-buildflags does not map the folder it happens to run in.
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(COMMAND ${CMAKE_COMMAND} -E env
                                "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath,-fixdebugpath"
                                ${PYRLAX_DPKG_BUILDFLAGS} --get ${kind}
                        OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE
                        COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(value UNIX_COMMAND "${value}")
        set(PYRLAX_HARDENING_${kind} ${value})
    endforeach()
    set(source "dpkg-buildflags")
else()
    set(PYRLAX_HARDENING_CPPFLAGS -D_FORTIFY_SOURCE=2)
    set(PYRLAX_HARDENING_CXXFLAGS -O2 -fstack-protector-strong -Wformat -Werror=format-security)
    if(WIN32)
        set(PYRLAX_HARDENING_LDFLAGS -fstack-protector-strong -Wl,--dynamicbase -Wl,--nxcompat
                                     -Wl,--high-entropy-va)
    else()
        set(PYRLAX_HARDENING_LDFLAGS -Wl,-z,relro -Wl,-z,now)
    endif()
    set(source "the project's own list")
endif()
# Newer dpkg adds these two on the processors that have them (x86 for the
# first); Debian 12's gives neither.
foreach(flag -fcf-protection -fstack-clash-protection)
    string(MAKE_C_IDENTIFIER "PYRLAX_HAVE${flag}" have)
    if(NOT flag IN_LIST PYRLAX_HARDENING_CXXFLAGS)
        check_cxx_compiler_flag(${flag} ${have})
        if(${have})
            list(APPEND PYRLAX_HARDENING_CXXFLAGS ${flag})
        endif()
    endif()
endforeach()
list(JOIN PYRLAX_HARDENING_CPPFLAGS " " shown)
foreach(kind CXXFLAGS LDFLAGS)
    list(JOIN PYRLAX_HARDENING_${kind} " " flags)
    string(APPEND shown " ${flags}")
endforeach()
message(STATUS "Hardening flags from ${source}: ${shown}")

set(release "$<NOT:$<CONFIG:Debug>>")
target_compile_options(pyrlax_hardening INTERFACE
    "$<${release}:${PYRLAX_HARDENING_CPPFLAGS};${PYRLAX_HARDENING_CXXFLAGS}>")
target_link_options(pyrlax_hardening INTERFACE "$<${release}:${PYRLAX_HARDENING_LDFLAGS}>")
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(PYRLAX_HARDENED ON)
endif()
