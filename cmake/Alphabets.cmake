# SPDX-FileCopyrightText: 2026 The vorlind developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Copies the shipped alphabet files into alphabets/ beside the built vorlind
# executable, where the open dialog starts. Included from the root
# CMakeLists.txt after the vorlind target is defined.

file(GLOB vorlind_alphabet_sources CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/alphabets/*.csv"
    "${CMAKE_CURRENT_SOURCE_DIR}/alphabets/*.tsv")
list(SORT vorlind_alphabet_sources)
list(APPEND vorlind_alphabet_sources "${CMAKE_CURRENT_SOURCE_DIR}/alphabets/README.md")

set(vorlind_alphabet_copies)
foreach(source IN LISTS vorlind_alphabet_sources)
    cmake_path(GET source FILENAME name)
    set(copy "${CMAKE_CURRENT_BINARY_DIR}/alphabets/${name}")
    add_custom_command(OUTPUT "${copy}"
        COMMAND "${CMAKE_COMMAND}" -E copy "${source}" "${copy}"
        DEPENDS "${source}"
        COMMENT "Copying alphabets/${name}"
        VERBATIM)
    list(APPEND vorlind_alphabet_copies "${copy}")
endforeach()

add_custom_target(vorlind_alphabets ALL DEPENDS ${vorlind_alphabet_copies})
add_dependencies(vorlind vorlind_alphabets)
