# The layers and the check that keeps each to the layers below it.
#
# A layer is a static library of one part of the source tree. It may include its own headers
# and those of the layers it links (USES), and no other file of the source tree: before a
# target is built, cmake/check_includes.cmake reads the #include lines of its files and fails
# the build on any other. A new layer is one zelqor_layer call, listing the layers it builds
# on; its users name it in their USES.

set(ZELQOR_INCLUDE_CHECK ${CMAKE_CURRENT_LIST_DIR}/check_includes.cmake)
set(ZELQOR_INCLUDE_CHECKS_DIR ${CMAKE_BINARY_DIR}/include_checks)

# zelqor_layer(TARGET SOURCES... HEADERS... USES...): a static library of SOURCES that links
# USES; its HEADERS (absolute paths) are what its users may include, with what it may.
function(zelqor_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "" "SOURCES;HEADERS;USES")
  add_library(${target} STATIC ${LAYER_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${LAYER_USES})
  zelqor_visible_headers(visible ${LAYER_USES})
  set_property(GLOBAL PROPERTY ZELQOR_HEADERS_OF_${target} ${LAYER_HEADERS} ${visible})
  zelqor_check_includes(${target} FILES ${LAYER_SOURCES} ${LAYER_HEADERS} USES ${LAYER_USES})
  add_dependencies(${target} ${target}_includes)
endfunction()

# Sets `out` to the headers that a target linking the given targets may include: those of
# each layer among them, with what each may include itself.
function(zelqor_visible_headers out)
  set(headers)
  foreach(used ${ARGN})
    get_property(more GLOBAL PROPERTY ZELQOR_HEADERS_OF_${used})
    list(APPEND headers ${more})
  endforeach()
  list(REMOVE_DUPLICATES headers)
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

# zelqor_check_includes(NAME FILES... USES... [SEARCH FOLDERS...]): a target NAME_includes
# that checks the #include lines of FILES (a target's own files): each that names a file of
# the source tree must name one of FILES or a header visible through USES. Names are looked
# up beside the including file, then in the source root and the SEARCH folders.
function(zelqor_check_includes name)
  cmake_parse_arguments(PARSE_ARGV 1 CHECK "" "" "FILES;USES;SEARCH")
  zelqor_visible_headers(visible ${CHECK_USES})
  list(FILTER CHECK_FILES INCLUDE REGEX "\\.(h|cpp)$")
  set(list_file ${ZELQOR_INCLUDE_CHECKS_DIR}/${name}.cmake)
  zelqor_write_include_list(${list_file} "${CHECK_FILES}" "${visible}" "${CHECK_SEARCH}")
  set(stamp ${ZELQOR_INCLUDE_CHECKS_DIR}/${name}.checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLIST=${list_file} -DSTAMP=${stamp} -P ${ZELQOR_INCLUDE_CHECK}
    DEPENDS ${CHECK_FILES} ${list_file} ${ZELQOR_INCLUDE_CHECK}
    COMMENT "Checking the #include lines of ${name}" VERBATIM)
  add_custom_target(${name}_includes DEPENDS ${stamp})
endfunction()

# The input of check_includes.cmake; rewritten only when it changes.
function(zelqor_write_include_list list_file files visible search)
  file(CONFIGURE OUTPUT ${list_file} CONTENT
"set(ROOT \"${PROJECT_SOURCE_DIR}\")
set(FILES \"${files}\")
set(VISIBLE \"${visible}\")
set(SEARCH \"${PROJECT_SOURCE_DIR};${search}\")
")
endfunction()
