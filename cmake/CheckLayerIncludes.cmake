# cmake -DROOT=DIR [-DTABLE=FILE] -P CheckLayerIncludes.cmake
#
# Checks the #include lines of DIR/src/<layer>/ and DIR/tests/<layer>/ (all files, in
# subfolders too) against the layer table (TABLE, by default ZorbelixLayers.cmake beside
# this script). A file may include headers of its own layer and of the layers its row
# names. Every library exports src/ as its include root, so an upward include of a
# header-only type would otherwise compile and link unseen. Fails, listing every fault, when
#   - a folder of src/ is not in the table ("src/gadgets is not a layer of the table"),
#   - a row names a layer that is not before it in the list (a cycle),
#   - a file includes a header of a folder its layer may not use, e.g. for src/ui/menu.h
#     with #include "app/program.h":
#     "src/ui/menu.h includes app/program.h: ui may include only ui, platform".
# Only includes whose first folder is a layer or a folder of src/ are checked (<sys/stat.h>
# and "support/..." are not).
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=DIR [-DTABLE=FILE] -P CheckLayerIncludes.cmake")
endif()
if(NOT TABLE)
  set(TABLE ${CMAKE_CURRENT_LIST_DIR}/ZorbelixLayers.cmake)
endif()
include(${TABLE})

set(faults)

# The table points one way: a row names only layers listed before it.
set(below)
foreach(layer IN LISTS zorbelix_layers)
  foreach(used IN LISTS zorbelix_layer_${layer})
    if(NOT used IN_LIST below)
      list(APPEND faults "${layer} may include ${used}, which is not a layer before it in the table")
    endif()
  endforeach()
  list(APPEND below ${layer})
endforeach()

file(GLOB folders LIST_DIRECTORIES true RELATIVE ${ROOT}/src ${ROOT}/src/*)
set(src_folders)
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY ${ROOT}/src/${folder})
    list(APPEND src_folders ${folder})
    if(NOT folder IN_LIST zorbelix_layers)
      list(APPEND faults "src/${folder} is not a layer of the table")
    endif()
  endif()
endforeach()

set(known_folders ${zorbelix_layers} ${src_folders})

# check_folder(DIR LAYER): every file under DIR may include LAYER and the layers of its row.
function(check_folder dir layer)
  set(allowed ${layer} ${zorbelix_layer_${layer}})
  string(JOIN ", " allowed_text ${allowed})
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${dir}/*)
  foreach(file IN LISTS files)
    file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^/>\"]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" header "${line}")
      string(REGEX REPLACE "/.*" "" folder "${header}")
      if(folder IN_LIST known_folders AND NOT folder IN_LIST allowed)
        list(APPEND faults "${file} includes ${header}: ${layer} may include only ${allowed_text}")
      endif()
    endforeach()
  endforeach()
  set(faults ${faults} PARENT_SCOPE)
endfunction()

foreach(layer IN LISTS zorbelix_layers)
  foreach(dir IN ITEMS src/${layer} tests/${layer})
    if(IS_DIRECTORY ${ROOT}/${dir})
      check_folder(${dir} ${layer})
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes against the layer table (${TABLE}):\n  ${text}")
endif()
message(STATUS "The includes of src/ and tests/ keep to the layer table")
