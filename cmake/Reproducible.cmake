# SPDX-License-Identifier: GPL-3.0-or-later
# What makes two builds of one commit give the same bytes, in other folders
# and at other times.
#
# SOURCE_DATE_EPOCH, the time of every generated and packed file: taken from
# the environment when it is set at configure time, otherwise the last
# commit's time (and the build configures again when a commit moves HEAD).
# It is PYRLAX_SOURCE_DATE_EPOCH here and the one line of the file
# source-date-epoch in the build folder, which the packing scripts read.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(PYRLAX_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
    find_package(Git QUIET)
    set(git_head_log "")
    if(GIT_FOUND)
        execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                        OUTPUT_VARIABLE PYRLAX_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                        RESULT_VARIABLE git_result ERROR_QUIET)
        execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --path-format=absolute --git-path logs/HEAD
                        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                        OUTPUT_VARIABLE git_head_log OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(GIT_FOUND AND git_result EQUAL 0 AND PYRLAX_SOURCE_DATE_EPOCH)
        if(EXISTS "${git_head_log}")
            set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                         ${git_head_log})
        endif()
    else()
        # A source tree outside git: the time of its top file.
        file(TIMESTAMP ${PROJECT_SOURCE_DIR}/CMakeLists.txt PYRLAX_SOURCE_DATE_EPOCH "%s" UTC)
        message(STATUS "No git history: SOURCE_DATE_EPOCH is the time of CMakeLists.txt")
    endif()
endif()
if(NOT PYRLAX_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is '${PYRLAX_SOURCE_DATE_EPOCH}', not a count of seconds")
endif()
# Written only when it changes, so that what depends on it is not rebuilt.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/source-date-epoch CONTENT "${PYRLAX_SOURCE_DATE_EPOCH}\n")

# Paths: the compiler writes the source and build folders into debugging
# information and into __FILE__; both are mapped to fixed names (the more
# specific build folder last, as the last matching map wins).
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                        -ffile-prefix-map=${PROJECT_BINARY_DIR}=./build)
endif()

# moc's output includes each header by its path under the target's include
# folders (forms/Unit1.h) rather than by one relative to the build folder,
# which would differ from one build folder to another.
set(CMAKE_AUTOMOC_PATH_PREFIX ON)
