# The sanitizer tree (MIRVALE_SANITIZE, scripts/sanitize): AddressSanitizer
# and UndefinedBehaviorSanitizer over the whole client.
#
# Unoptimised (the instrumented build compiles several times faster; the
# sanitizer pass runs only the road), with the sibling calls the debug
# build keeps for chains of routines.
#
# Every check of both is on. AddressSanitizer stops only a read or a write
# of bad memory: a member function called through a null pointer, or a
# reference bound through one, reads nothing until a member is used, and a
# call that uses none (or only static data) goes through silently. The
# `null` check stops each of them where it happens. A misaligned access is
# undefined whatever the processor makes of it (the compiler may assume the
# alignment, in vector code for one), so `alignment` stays on too.
#
# Those two checks are what make the links large: every member access and
# reference binding of unoptimised C++ carries both, each with a record of
# its source place and type that the linker copies and relocates (with
# static libraries the client's link took 6.4 GB). The programs link at
# fixed addresses (no position-independent executable), so the linker writes
# no dynamic relocation for the records in them; the libraries below,
# position-independent, keep one for each of theirs. Reports keep their
# functions, files and lines.
add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -O0
                    -foptimize-sibling-calls)
add_link_options(-fsanitize=address,undefined $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)

# Even so, one link of the whole instrumented client mapped every object of
# every library at once (2.9 GB resident in the linker, and that without the
# null and alignment checks). Here each library is a shared object of its
# own (mirvale_library, cmake/Mirvale.cmake), so no link reads more than one
# library's objects (the protocol messages', the largest, 1.1 GB), and the
# programs' links read only the libraries' symbol tables (the client's:
# 0.3 GB). They sit in one folder, which the programs and libraries find
# through the build tree's run path.
set(MIRVALE_SHARED_LIBRARIES ON)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)

# What a running program of this tree keeps resident is mostly the libraries
# it loads: the loader reads each library's dynamic relocations and writes
# every pointer they name, so the records (most of the libraries' 640 MB of
# data) and their relocations stay in memory in every process. As one entry
# of 24 bytes a pointer (563 MB over all the libraries) the relocations kept
# the client at 2.35 GB in the road, beyond the 2 GB every process of the
# pass stays under. Packed (a bitmap of the places to relocate, about one
# bit a pointer) they take 18 MB, and the client 1.8 GB. The lld here (14)
# cannot mark a library so packed as needing the loader that reads such
# tables, and glibc refuses to load it unmarked, so the libraries link with
# GNU ld.
add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>:-fuse-ld=bfd>
                 $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>:-Wl,-z,pack-relative-relocs>)
