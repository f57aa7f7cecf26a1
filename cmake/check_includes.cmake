# cmake -DLIST=FILE [-DSTAMP=FILE] -P check_includes.cmake
#
# LIST sets ROOT (the source root), FILES, VISIBLE and SEARCH. Every #include "NAME" of FILES
# is looked up as the compiler looks it up: beside the including file, then in each SEARCH
# folder. One found in ROOT's tree must be among FILES or VISIBLE; anything else (a generated
# header, a library's) is not judged. Fails with every include out of place; otherwise
# touches STAMP.
cmake_minimum_required(VERSION 3.25)
include(${LIST})
set(allowed ${FILES} ${VISIBLE})
set(faults "")
foreach(file ${FILES})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  get_filename_component(here ${file} DIRECTORY)
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" name "${line}")
    set(found "")
    foreach(folder ${here} ${SEARCH})
      if(EXISTS ${folder}/${name} AND NOT IS_DIRECTORY ${folder}/${name})
        get_filename_component(found ${folder}/${name} ABSOLUTE)
        break()
      endif()
    endforeach()
    if(NOT found)
      continue()
    endif()
    file(RELATIVE_PATH relative ${ROOT} ${found})
    if(NOT relative MATCHES "^\\.\\./" AND NOT found IN_LIST allowed)
      file(RELATIVE_PATH source ${ROOT} ${file})
      string(APPEND faults "\n  ${source} includes ${relative}")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "#include of a header the target's layers do not hold:${faults}\n"
                      "A layer may include only its own headers and those of the layers it links.")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
