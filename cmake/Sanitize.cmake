# The sanitizer tree (MIRVALE_SANITIZE, scripts/sanitize): AddressSanitizer
# and UndefinedBehaviorSanitizer over the whole client.
#
# Unoptimised (the instrumented build compiles several times faster; the
# sanitizer pass runs only the road), with the sibling calls the debug
# build keeps for chains of routines.
#
# What makes its links large is not the debug information (a few percent of
# what the linker reads) but the instrumentation of unoptimised C++: every
# member access and reference binding carries a null and an alignment check,
# each with a record of its source place and type that the linker copies and
# relocates. With them the client held 609 MB of such records and 535 MB of
# dynamic relocations for them, and its link took 6.4 GB. Those two checks
# stay off: a null pointer's use still stops the program with
# AddressSanitizer's report, and a misaligned access is no fault on the
# machines the client runs on. The programs link at fixed addresses (no
# position-independent executable), so the linker writes no dynamic
# relocation for the records in them (the libraries below, position-
# independent, keep one for each of theirs: 116 MB over all of them).
# Reports keep their functions, files and lines.
add_compile_options(-fsanitize=address,undefined -fno-sanitize=alignment,null -fno-omit-frame-pointer -O0
                    -foptimize-sibling-calls)
add_link_options(-fsanitize=address,undefined $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)

# Even so, one link of the whole instrumented client mapped every object of
# every library at once (2.9 GB resident in the linker). Here each library
# is a shared object of its own (mirvale_library, cmake/Mirvale.cmake), so
# no link reads more than one library's objects (the protocol messages',
# the largest, 0.6 GB), and the programs' links read only the libraries'
# symbol tables (the client's: 0.3 GB). They sit in one folder, which the
# programs and libraries find through the build tree's run path.
set(MIRVALE_SHARED_LIBRARIES ON)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
