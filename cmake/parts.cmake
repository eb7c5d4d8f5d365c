# The program is built from parts, one library a folder (src/<folder>/ on the
# game side, src/host/<part>/ for the machine), each declared in the folder's
# own CMakeLists.txt with the files it holds and the parts it uses:
#
#   daxo_part(<name> [SOURCES <file>…] [USES <part>…] [LINKS <library>…]
#             [HOLDS <file>…])
#
# makes the library daxo_<name> (an interface library when it has no
# sources), whose users see its headers as "<folder>/<file>.h" and nothing
# else of src/: each part is reached through an include directory of its own
# under the build tree (include/<name>/<folder> → src/<folder>), so an include
# of a part that is not used does not compile.  The parts and what each uses
# are written to parts.txt in the build tree, which tools/check_parts.py
# reads to check every include of src/ against them (at configure time and
# as a test).  A part holds every file of its folder that no deeper part
# holds, or, with HOLDS, the files named (two parts in one folder).
#
#   daxo_module(<name> <entry source> USES <part>…)
#
# makes the loadable module <name>.so beside the program (installed in the
# module folder), which exports only its entry point and carries its own
# copies of the parts it uses.

set(DAXO_PARTS_FILE ${CMAKE_BINARY_DIR}/parts.txt)
file(WRITE ${DAXO_PARTS_FILE} "")

# The folder of src/ a part's CMakeLists.txt lies in ("." for src/ itself).
function(daxo_part_folder out)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  if(folder STREQUAL "")
    set(folder ".")
  endif()
  set(${out} ${folder} PARENT_SCOPE)
endfunction()

# Records a part for the include check: its name, folder, the files it is
# made of (empty: every file of the folder that no deeper part holds) and the
# parts it uses.
function(daxo_record_part name folder files uses)
  list(JOIN files "," files)
  list(JOIN uses "," uses)
  file(APPEND ${DAXO_PARTS_FILE} "${name} ${folder} files=${files} uses=${uses}\n")
endfunction()

function(daxo_part name)
  cmake_parse_arguments(PARSE_ARGV 1 part "" "" "SOURCES;USES;LINKS;HOLDS")
  daxo_part_folder(folder)
  set(target daxo_${name})
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(REMOVE ${root}/${folder})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  list(TRANSFORM part_USES PREPEND daxo_ OUTPUT_VARIABLE used)
  if(part_SOURCES)
    add_library(${target} STATIC ${part_SOURCES})
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${used} ${part_LINKS})
    # The loadable modules link parts of the program.
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
    target_link_libraries(${target} INTERFACE ${used} ${part_LINKS})
  endif()
  set_property(GLOBAL APPEND PROPERTY DAXO_PART_TARGETS ${target})
  daxo_record_part(${name} ${folder} "${part_HOLDS}" "${part_USES}")
endfunction()

# The one header of src/platform that the machine's parts see: the Host
# interface (platform/host.h), as the part host_api.
function(daxo_host_api)
  set(root ${CMAKE_BINARY_DIR}/include/host_api)
  file(MAKE_DIRECTORY ${root}/platform)
  file(REMOVE ${root}/platform/host.h)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/platform/host.h ${root}/platform/host.h SYMBOLIC)
  add_library(daxo_host_api INTERFACE)
  target_include_directories(daxo_host_api INTERFACE ${root})
  daxo_record_part(host_api platform "host.h" "")
endfunction()

# A program of src/ (main.cpp, the web page's main): the files of the check
# and the parts they use.
function(daxo_record_program name)
  cmake_parse_arguments(PARSE_ARGV 1 program "" "" "FILES;USES")
  daxo_part_folder(folder)
  daxo_record_part(${name} ${folder} "${program_FILES}" "${program_USES}")
endfunction()

function(daxo_module name entry)
  cmake_parse_arguments(PARSE_ARGV 2 module "" "" "USES")
  list(TRANSFORM module_USES PREPEND daxo_)
  add_library(${name} MODULE ${entry})
  target_link_libraries(${name} PRIVATE ${module_USES})
  # Only the entry point is exported, and the module calls its own copies.
  if(NOT APPLE)
    target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL -Wl,-Bsymbolic)
  endif()
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  set_property(GLOBAL APPEND PROPERTY DAXO_MODULES ${name})
endfunction()

# An optional part left out (its libraries are missing, or it was switched
# off): configure says so, and so do the tests that need it.
function(daxo_left_out what reason)
  message(STATUS "Leaving out ${what}: ${reason}")
  set_property(GLOBAL APPEND PROPERTY DAXO_LEFT_OUT "${what}: ${reason}")
endfunction()

# The include check over src/, against the parts recorded; at configure time
# and as the test Parts.IncludesOnlyPartsUsed.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(DAXO_CHECK_PARTS ${CMAKE_SOURCE_DIR}/tools/check_parts.py)
function(daxo_check_parts)
  execute_process(COMMAND ${Python3_EXECUTABLE} ${DAXO_CHECK_PARTS} ${DAXO_PARTS_FILE} ${CMAKE_SOURCE_DIR}/src
                  RESULT_VARIABLE failed OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(failed)
    message(SEND_ERROR "${said}")
  endif()
endfunction()
