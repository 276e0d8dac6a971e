# Conventions shared by every folder.
#
#   mirvale_library(NAME [DIR dir] [DEPS ...] [PRIVATE_DEPS ...])
#       A static library from every .cpp below DIR (default: the current
#       folder); a shared one where MIRVALE_SHARED_LIBRARIES is on (the
#       sanitizer tree, cmake/Sanitize.cmake). Headers are included from
#       src/ ("engine/core/Runtime.h").
#   mirvale_test(NAME [SERIAL] [PACKAGE] [DIR dir] [SOURCES file...] [DEPS ...] [LABELS ...])
#       A GoogleTest binary from every .cpp below DIR, registered with ctest.
#       SOURCES names the binary's files instead (relative to the current
#       folder), for a folder that holds several binaries; the folder's
#       subfolders are then left to its own CMakeLists.txt. PACKAGE: the
#       tests open the built sample package (MIRVALE_PACKAGE_DIR).
#   mirvale_add_subdirectories(dir)
#       add_subdirectory() for every direct subfolder holding a CMakeLists.txt.

function(mirvale_add_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

function(mirvale_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  # EXCLUDE patterns match the path from the checkout's root ("/src/..."),
  # so that where the checkout sits (a folder named like a pattern) does not
  # drop sources.
  foreach(ex ${ARG_EXCLUDE})
    set(kept)
    foreach(source ${sources})
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
      if(NOT "/${relative}" MATCHES "${ex}")
        list(APPEND kept ${source})
      endif()
    endforeach()
    set(sources ${kept})
  endforeach()
  if(NOT sources)
    # A folder that has no sources yet (or only headers) still configures.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
    return()
  endif()
  if(MIRVALE_SHARED_LIBRARIES)
    add_library(${name} SHARED ${sources})
  else()
    add_library(${name} STATIC ${sources})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

function(mirvale_test name)
  cmake_parse_arguments(ARG "SERIAL;PACKAGE" "DIR" "SOURCES;DEPS;LABELS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  if(ARG_SOURCES)
    # Several binaries share this folder: each names its own files, and the
    # folder adds its subfolders once, itself.
    list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE sources)
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
    # A subfolder with its own CMakeLists.txt is a test binary of its own.
    file(GLOB_RECURSE nested LIST_DIRECTORIES false CONFIGURE_DEPENDS ${ARG_DIR}/*/CMakeLists.txt)
    foreach(list_file ${nested})
      get_filename_component(nested_dir ${list_file} DIRECTORY)
      list(FILTER sources EXCLUDE REGEX "^${nested_dir}/")
    endforeach()
    mirvale_add_subdirectories(.)
  endif()
  if(NOT sources)
    message(STATUS "${name}: no test sources yet")
    return()
  endif()
  add_executable(${name} ${sources})
  # A test file compiles to much more code than a library file: smaller
  # unity batches keep each compile's memory bounded.
  set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE ${MIRVALE_UNITY_TEST_BATCH_SIZE})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  # PACKAGE: the tests open the built sample package, so it is built first
  # and its folder is MIRVALE_PACKAGE_DIR.
  if(ARG_PACKAGE AND TARGET sample_package)
    add_dependencies(${name} sample_package)
    target_compile_definitions(${name} PRIVATE MIRVALE_PACKAGE_DIR="${MIRVALE_PACKAGE_DIR}")
  endif()
  set(props "")
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  # SERIAL: the binary's tests run alone, never beside others (pictures of a
  # walk taken at a moment a starved machine cannot keep).
  if(ARG_SERIAL)
    list(APPEND props RUN_SERIAL TRUE)
  endif()
  if(props)
    set(props PROPERTIES ${props})
  endif()
  # The tests run in the binary's own build folder: whatever one writes to
  # the working directory (a persistent folder the engine makes where none
  # was set) stays in the build, never in the checkout. Tests find the
  # sources through the paths their targets define.
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} DISCOVERY_MODE PRE_TEST ${props})
endfunction()

# Large folders (engine, ui, boot) are split into one library per subfolder
# so that a change in one area rebuilds and links only what uses it:
#   mirvale_part(GROUP AREA [DEPS ...])  library GROUP_AREA from the current
#                                        folder, part of the group's target
#   mirvale_group(GROUP)                 in the folder's own CMakeLists.txt:
#                                        adds the subfolders, then the
#                                        interface target GROUP linking all parts
function(mirvale_part group area)
  mirvale_library(${group}_${area} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY MIRVALE_PARTS_${group} ${group}_${area})
endfunction()

macro(mirvale_group group)
  mirvale_add_subdirectories(.)
  add_library(${group} INTERFACE)
  get_property(_parts GLOBAL PROPERTY MIRVALE_PARTS_${group})
  target_link_libraries(${group} INTERFACE ${_parts})
endmacro()

# An area of the engine layer: a library named engine_<area>, part of `engine`.
function(mirvale_engine_part area)
  mirvale_part(engine ${area} ${ARGN})
endfunction()

# A part of the window framework: library ui_<area>, part of `ui`.
function(mirvale_ui_part area)
  mirvale_part(ui ${area} ${ARGN})
endfunction()

# A part of start-up and login: library boot_<area>, part of `boot`.
function(mirvale_boot_part area)
  mirvale_part(boot ${area} ${ARGN})
endfunction()
