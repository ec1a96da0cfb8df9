# The build of an analyzer grammar's parser tables.
#
# analyzer_grammar(TARGET FIRST n GRAMMAR file.y ACTIONS file.def HEADERS dir WHAT text)
#
# byacc turns GRAMMAR into a C parser, and cbtabgen (analyzer/lalr) extracts
# its tables into the nine files cbtab<n/10>0.tbl .. cbtab<n/10>8.tbl beside
# the libraries, and writes grammar_counts.h (the table sizes) and
# rule_actions.inc (the rule-to-action table, every rule checked against the
# pattern of its action in ACTIONS) into
# ${CMAKE_CURRENT_BINARY_DIR}/generated/HEADERS/ (the folder "generated" is
# the one to add to the include path). TARGET is the target that makes them;
# WHAT names the grammar in the build's messages.
find_program(BYACC_PROGRAM byacc REQUIRED)

function(analyzer_grammar target)
  cmake_parse_arguments(G "" "FIRST;GRAMMAR;ACTIONS;HEADERS;WHAT" "" ${ARGN})
  set(gen ${CMAKE_CURRENT_BINARY_DIR}/generated)
  get_filename_component(stem ${G_GRAMMAR} NAME_WE)
  math(EXPR group "${G_FIRST} / 10")
  set(tables "")
  foreach(k RANGE 0 8)
    list(APPEND tables ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/cbtab${group}${k}.tbl)
  endforeach()
  set(headers ${gen}/${G_HEADERS}/grammar_counts.h ${gen}/${G_HEADERS}/rule_actions.inc)

  add_custom_command(
    OUTPUT ${gen}/${stem}_tab.c
    COMMAND ${CMAKE_COMMAND} -E make_directory ${gen}
    COMMAND ${BYACC_PROGRAM} -o ${gen}/${stem}_tab.c ${G_GRAMMAR}
    DEPENDS ${G_GRAMMAR}
    COMMENT "byacc: ${G_WHAT}"
    VERBATIM)
  add_custom_command(
    OUTPUT ${tables} ${headers}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${gen}/${G_HEADERS}
    COMMAND cbtabgen ${gen}/${stem}_tab.c ${G_ACTIONS} ${CMAKE_LIBRARY_OUTPUT_DIRECTORY} ${G_FIRST}
            ${headers}
    DEPENDS cbtabgen ${gen}/${stem}_tab.c ${G_ACTIONS}
    COMMENT "cbtabgen: parser tables of the ${G_WHAT}"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${tables} ${headers})
endfunction()
