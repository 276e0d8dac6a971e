# Packs content/ into the sample package: ${MIRVALE_PACKAGE_DIR}, by default
# <build>/package. The layout of content/ is described in content/README.md.
#
#   content/bundles/bundles.txt   one bundle per line, manifest order:
#                                 "<bundle> [<dependency> ...]"; '#' comments
#   content/bundles/<bundle>/     the bundle's source files (the name may
#                                 hold '/': sounds/sound)
#   content/package/              loose files, copied as they are
#
# Each bundle is written as package/<bundle>, or under its mapped file name
# followed by extLength zero bytes when content/package/BundleNameMapping.json
# maps it; the manifest bundle is package/${MIRVALE_MANIFEST_BUNDLE}. Target:
# sample_package (part of `all`).

set(MIRVALE_CONTENT_DIR ${PROJECT_SOURCE_DIR}/content CACHE PATH "The content folder the sample package is built from")
set(MIRVALE_PACKAGE_DIR ${CMAKE_BINARY_DIR}/package CACHE INTERNAL "The sample package built from content/")
set(MIRVALE_MANIFEST_BUNDLE Android)

set(bundle_list ${MIRVALE_CONTENT_DIR}/bundles/bundles.txt)
set(mapping_file ${MIRVALE_CONTENT_DIR}/package/BundleNameMapping.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${bundle_list})

# Mapped file names and padding.
if(EXISTS ${mapping_file})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${mapping_file})
  file(READ ${mapping_file} mapping_json)
  string(JSON mapping_count ERROR_VARIABLE mapping_error LENGTH "${mapping_json}" items)
  if(mapping_error)
    message(FATAL_ERROR "${mapping_file}: ${mapping_error}")
  endif()
  if(mapping_count GREATER 0)
    math(EXPR mapping_last "${mapping_count} - 1")
    foreach(i RANGE ${mapping_last})
      string(JSON orign GET "${mapping_json}" items ${i} orignName)
      string(JSON new_name GET "${mapping_json}" items ${i} newName)
      string(JSON ext_length GET "${mapping_json}" items ${i} extLength)
      string(MAKE_C_IDENTIFIER "${orign}" key)
      set(mapped_file_${key} "${new_name}")
      set(mapped_pad_${key} "${ext_length}")
    endforeach()
  endif()
endif()

set(package_outputs "")
set(manifest_args "")
set(bundle_files "")
if(EXISTS ${bundle_list})
  file(STRINGS ${bundle_list} bundle_lines)
else()
  set(bundle_lines "")
endif()
foreach(line IN LISTS bundle_lines)
  string(REGEX REPLACE "#.*$" "" line "${line}")
  string(STRIP "${line}" line)
  if(line STREQUAL "")
    continue()
  endif()
  string(REGEX REPLACE "[ \t]+" ";" words "${line}")
  list(POP_FRONT words bundle)
  set(source_dir ${MIRVALE_CONTENT_DIR}/bundles/${bundle})
  if(NOT IS_DIRECTORY ${source_dir})
    message(FATAL_ERROR "content/bundles/bundles.txt lists '${bundle}', but content/bundles/${bundle}/ is missing")
  endif()
  string(MAKE_C_IDENTIFIER "${bundle}" key)
  set(file_name "${bundle}")
  set(pad 0)
  if(DEFINED mapped_file_${key})
    set(file_name "${mapped_file_${key}}")
    set(pad "${mapped_pad_${key}}")
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${source_dir}/*)
  # A navigation recipe bakes the scene it names: repack when that changes.
  file(GLOB_RECURSE recipes CONFIGURE_DEPENDS ${source_dir}/*.navmesh.json)
  foreach(recipe IN LISTS recipes)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${recipe})
    file(READ ${recipe} recipe_json)
    string(JSON recipe_scene ERROR_VARIABLE recipe_error GET "${recipe_json}" scene)
    if(NOT recipe_error)
      get_filename_component(recipe_dir ${recipe} DIRECTORY)
      get_filename_component(recipe_scene ${recipe_dir}/${recipe_scene} ABSOLUTE)
      list(APPEND sources ${recipe_scene})
    endif()
  endforeach()
  set(out ${MIRVALE_PACKAGE_DIR}/${file_name})
  add_custom_command(
    OUTPUT ${out} ${out}.manifest
    COMMAND bundletool pack ${source_dir} ${out} --name ${bundle} --pad ${pad}
    DEPENDS bundletool ${sources} ${bundle_list}
    COMMENT "Packing bundle ${bundle}"
    VERBATIM)
  list(APPEND package_outputs ${out})
  list(APPEND bundle_files ${out})
  list(JOIN words "," deps)
  list(APPEND manifest_args "${bundle}=${deps}")
  list(APPEND mirvale_packed_names "${file_name}")
endforeach()

set(manifest_out ${MIRVALE_PACKAGE_DIR}/${MIRVALE_MANIFEST_BUNDLE})
set(mapping_arg "")
if(EXISTS ${mapping_file})
  set(mapping_arg --mapping ${mapping_file})
endif()
add_custom_command(
  OUTPUT ${manifest_out} ${manifest_out}.manifest
  COMMAND bundletool manifest ${manifest_out} --dir ${MIRVALE_PACKAGE_DIR} ${mapping_arg} ${manifest_args}
  DEPENDS bundletool ${bundle_files} ${bundle_list}
  COMMENT "Writing the manifest bundle ${MIRVALE_MANIFEST_BUNDLE}"
  VERBATIM)
list(APPEND package_outputs ${manifest_out})

# Loose package files.
file(GLOB_RECURSE loose_files CONFIGURE_DEPENDS ${MIRVALE_CONTENT_DIR}/package/*)
foreach(source IN LISTS loose_files)
  file(RELATIVE_PATH relative ${MIRVALE_CONTENT_DIR}/package ${source})
  if(relative IN_LIST mirvale_packed_names OR relative STREQUAL MIRVALE_MANIFEST_BUNDLE)
    message(FATAL_ERROR "content/package/${relative} has the file name of a packed bundle")
  endif()
  set(out ${MIRVALE_PACKAGE_DIR}/${relative})
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${out}
    DEPENDS ${source}
    VERBATIM)
  list(APPEND package_outputs ${out})
endforeach()

add_custom_target(sample_package ALL DEPENDS ${package_outputs})
