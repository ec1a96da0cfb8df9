# Help pages of the window programs, built from one source text per program
# by helpgen.py and placed beside the programs in <build>/bin.
#
# orvane_help(SOURCE <text> FOLDER <help folder> LABEL <test label>
#             [MAP <help map file name>] [PROGRAM <target>] [KEYS <key>...] [FILES <page>...])
#
# All sources naming one FOLDER are built together into <build>/bin/<FOLDER>;
# those naming a MAP write it (one map per folder) into <build>/bin. Tests:
#   help_<source>_table   every KEYS entry has a map line whose page exists,
#                          and every FILES page exists
#   help_<folder>_links   every link names a page that exists; every page is
#                          reachable from a contents page of the folder
#   help_<folder>_html    xmllint --html reports nothing for any page
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(ORVANE_HELPGEN ${CMAKE_SOURCE_DIR}/tools/help/helpgen.py)
set(ORVANE_HELP_STYLE ${CMAKE_SOURCE_DIR}/tools/help/help.css)

function(orvane_help)
  cmake_parse_arguments(H "" "SOURCE;FOLDER;LABEL;MAP;PROGRAM" "KEYS;FILES" ${ARGN})
  get_filename_component(_src ${H_SOURCE} ABSOLUTE)
  get_filename_component(_name ${H_SOURCE} NAME_WE)
  set(_bin ${CMAKE_BINARY_DIR}/bin)
  file(STRINGS ${_src} _contents REGEX "^contents:")
  string(REGEX REPLACE "^contents:[ \t]*" "" _contents "${_contents}")
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_src})

  get_property(_folders GLOBAL PROPERTY ORVANE_HELP_FOLDERS)
  if(NOT _folders)
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _orvane_help_folders)
  endif()
  if(NOT H_FOLDER IN_LIST _folders)
    set_property(GLOBAL APPEND PROPERTY ORVANE_HELP_FOLDERS ${H_FOLDER})
  endif()
  set_property(GLOBAL APPEND PROPERTY ORVANE_HELP_${H_FOLDER}_SOURCES ${_src})
  set_property(GLOBAL APPEND PROPERTY ORVANE_HELP_${H_FOLDER}_CONTENTS ${_contents})
  set_property(GLOBAL APPEND PROPERTY ORVANE_HELP_${H_FOLDER}_LABELS ${H_LABEL})
  if(H_MAP)
    set_property(GLOBAL PROPERTY ORVANE_HELP_${H_FOLDER}_MAP ${H_MAP})
  endif()
  if(H_PROGRAM)
    add_dependencies(${H_PROGRAM} help_pages_${H_FOLDER})
  endif()

  if(ORVANE_BUILD_TESTS)
    set(_args --root ${_bin}/${H_FOLDER})
    if(H_KEYS)
      list(JOIN H_KEYS "," _keys)
      list(APPEND _args --map ${_bin}/${H_MAP} --keys ${_keys})
    endif()
    if(H_FILES)
      list(JOIN H_FILES "," _files)
      list(APPEND _args --files ${_files})
    endif()
    add_test(NAME help_${_name}_table COMMAND Python3::Interpreter ${ORVANE_HELPGEN} check ${_args})
    set_tests_properties(help_${_name}_table PROPERTIES LABELS ${H_LABEL})
  endif()
endfunction()

# At the end of the configuration: one build step and the folder-wide tests
# per help folder.
function(_orvane_help_folders)
  include(${CMAKE_SOURCE_DIR}/tools/help/OrvaneHelp.cmake)
  get_property(_folders GLOBAL PROPERTY ORVANE_HELP_FOLDERS)
  set(_bin ${CMAKE_BINARY_DIR}/bin)
  foreach(_folder IN LISTS _folders)
    get_property(_sources GLOBAL PROPERTY ORVANE_HELP_${_folder}_SOURCES)
    get_property(_contents GLOBAL PROPERTY ORVANE_HELP_${_folder}_CONTENTS)
    get_property(_labels GLOBAL PROPERTY ORVANE_HELP_${_folder}_LABELS)
    get_property(_map GLOBAL PROPERTY ORVANE_HELP_${_folder}_MAP)
    set(_stamp ${CMAKE_BINARY_DIR}/help-stamps/${_folder}.pages)
    set(_args --root ${_bin}/${_folder} --style ${ORVANE_HELP_STYLE} --stamp ${_stamp})
    if(_map)
      list(APPEND _args --map ${_bin}/${_map})
    endif()
    add_custom_command(OUTPUT ${_stamp}
      COMMAND Python3::Interpreter ${ORVANE_HELPGEN} build ${_args} ${_sources}
      DEPENDS ${_sources} ${ORVANE_HELPGEN} ${ORVANE_HELP_STYLE}
      COMMENT "Building the help pages of bin/${_folder}"
      VERBATIM)
    add_custom_target(help_pages_${_folder} ALL DEPENDS ${_stamp})
    if(ORVANE_BUILD_TESTS)
      list(REMOVE_DUPLICATES _labels)
      list(JOIN _contents "," _contents)
      add_test(NAME help_${_folder}_links COMMAND Python3::Interpreter ${ORVANE_HELPGEN} check
               --root ${_bin}/${_folder} --contents ${_contents})
      add_test(NAME help_${_folder}_html COMMAND Python3::Interpreter ${ORVANE_HELPGEN} check
               --root ${_bin}/${_folder} --lint)
      set_tests_properties(help_${_folder}_links help_${_folder}_html PROPERTIES LABELS "${_labels}")
    endif()
  endforeach()
endfunction()
