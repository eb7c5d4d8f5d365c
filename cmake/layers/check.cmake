# Checks that every file under src/<folder> includes only folders at or below
# its own place in DAXO_LAYERS, and that only src/platform/host, src/main.cpp
# and the commands beside it (src/commands, which choose their host as main
# does) include the host's headers (platform/host/…).
#
# Run at configure time by stack.cmake, and as a test after any edit:
#   cmake -DDAXO_SOURCE_DIR=<repo> -DDAXO_LAYERS=platform,state,… -P cmake/layers/check.cmake

function(daxo_check_layer_includes source_dir layers)
  set(faults "")
  list(LENGTH layers count)
  foreach(folder IN LISTS layers)
    list(FIND layers ${folder} own)
    file(GLOB_RECURSE files ${source_dir}/src/${folder}/*.cpp ${source_dir}/src/${folder}/*.h)
    foreach(file IN LISTS files)
      file(RELATIVE_PATH name ${source_dir} ${file})
      set(in_host FALSE)
      if(name MATCHES "^src/(platform/host|commands)/")
        set(in_host TRUE)
      endif()
      file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
      foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
        string(REGEX REPLACE "/.*" "" target "${included}")
        list(FIND layers ${target} index)
        if(index EQUAL -1)
          list(APPEND faults "${name} includes ${included}: ${target} is not in DAXO_LAYERS")
        elseif(index GREATER own)
          list(APPEND faults "${name} includes ${included}: ${target} lies above ${folder}")
        elseif(included MATCHES "^platform/host/" AND NOT in_host)
          list(APPEND faults "${name} includes ${included}: only the host, main.cpp and the commands include host/")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(faults)
    list(JOIN faults "\n  " text)
    set(mode SEND_ERROR)
    if(CMAKE_SCRIPT_MODE_FILE)
      set(mode FATAL_ERROR)
    endif()
    message(${mode} "Folders form a stack (${layers}, bottom to top); these includes break it:\n  ${text}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  string(REPLACE "," ";" layers "${DAXO_LAYERS}")
  daxo_check_layer_includes("${DAXO_SOURCE_DIR}" "${layers}")
endif()
