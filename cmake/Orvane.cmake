# Helpers shared by every folder of the suite.

# orvane_shared_library(NAME SOURCES...)
# A deliverable shared library: built as NAME.so (no "lib" prefix), so that
# loading "NAME.dll" by name finds it in the install folder.
#
# It exports exactly what the GNU ld version script NAME.map beside the
# calling CMakeLists.txt lets through, e.g.
#   { global: InitFileManager; TermFileManager; local: *; };
#   { global: extern "C++" { RAVAZ::*; }; local: *; };
# so that no template instance of the standard library (weak and unique
# symbols escape -fvisibility=hidden) becomes part of a library's interface.
# A deliverable without its map is a configuration error. The export check
# (label "exports") compares each built library with its map.
function(orvane_shared_library name)
  set(_map ${CMAKE_CURRENT_SOURCE_DIR}/${name}.map)
  if(NOT EXISTS ${_map})
    message(FATAL_ERROR "The shared library ${name} has no export list: write ${_map} "
                        "listing its entry points, e.g. { global: EntryOne; EntryTwo; local: *; };")
  endif()
  orvane_test_library(${name} ${ARGN})
  target_link_options(${name} PRIVATE "LINKER:--version-script=${_map}")
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${_map})
  set_property(GLOBAL APPEND PROPERTY ORVANE_EXPORT_MAPS "${name}=${_map}")
endfunction()

# orvane_test_library(NAME SOURCES...)
# A shared library that only tests load (test servers, doubles of outside
# libraries): built as NAME.so like a deliverable, with no export list.
function(orvane_test_library name)
  add_library(${name} SHARED ${ARGN})
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name})
endfunction()

# At the end of the configuration, the deliverables and their export lists
# go to <build>/exports.list ("name=map" lines) for the export check.
function(_orvane_write_export_list)
  get_property(_maps GLOBAL PROPERTY ORVANE_EXPORT_MAPS)
  list(JOIN _maps "\n" _text)
  file(WRITE ${CMAKE_BINARY_DIR}/exports.list "${_text}\n")
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _orvane_write_export_list)

# orvane_test(NAME LABEL label SOURCES ... LIBS ... [WORKDIR dir])
# A GoogleTest executable registered with CTest, labelled by subsystem folder.
# Tests run from the repository root, so ../shared/testdata is found there.
# Every test program links the test support library (testing/): its scratch
# folders and fixtures are included as "testsupport/<name>.h".
function(orvane_test name)
  cmake_parse_arguments(T "" "LABEL;WORKDIR;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ORVANE_BUILD_TESTS)
    # Left out of the build, but still a target that folders may configure.
    add_executable(${name} EXCLUDE_FROM_ALL ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} testsupport GTest::gtest GTest::gtest_main
                                          GTest::gmock)
    return()
  endif()
  if(NOT T_WORKDIR)
    set(T_WORKDIR ${CMAKE_SOURCE_DIR})
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} testsupport GTest::gtest GTest::gtest_main
                                        GTest::gmock)
  # CTest passes only one ENVIRONMENT entry through test discovery, so the
  # test programs get the rest from the environment through env(1).
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "/usr/bin/env;QT_QPA_PLATFORM=offscreen;ORVANE_SOURCE_DIR=${CMAKE_SOURCE_DIR};ORVANE_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${T_WORKDIR}
    DISCOVERY_MODE PRE_TEST
    # Listing the tests starts the program: under the sanitizers, on a busy
    # machine, that takes longer than CMake's default of five seconds.
    DISCOVERY_TIMEOUT 120
    PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT}
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# orvane_folder_wanted(<folder relative to the source root> <out-var>)
# TRUE when ORVANE_ONLY is empty, names the folder or a folder above it, or
# names a folder below it (so that the lists leading down to it are added).
function(orvane_folder_wanted dir out)
  set(_wanted FALSE)
  if(NOT ORVANE_ONLY)
    set(_wanted TRUE)
  endif()
  foreach(only IN LISTS ORVANE_ONLY)
    if(dir STREQUAL only OR dir MATCHES "^${only}/" OR only MATCHES "^${dir}/")
      set(_wanted TRUE)
    endif()
  endforeach()
  set(${out} ${_wanted} PARENT_SCOPE)
endfunction()

# orvane_add_subfolders(<sub>...): adds the listed subfolders of the current
# folder that exist and are wanted.
function(orvane_add_subfolders)
  file(RELATIVE_PATH _here ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(sub IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/CMakeLists.txt)
      orvane_folder_wanted(${_here}/${sub} _wanted)
      if(_wanted)
        add_subdirectory(${sub})
      endif()
    endif()
  endforeach()
endfunction()
