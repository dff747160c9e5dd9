# vexa_thin_library(<target> SONAME <libX.so.N> NAMES <names-file>
#                   [SOURCES <src>...] [LIBRARIES <lib>...] [OUTPUT_DIRECTORY <dir>])
#
# A shared library that exports every name of <names-file> (one a line) and nothing else. It is
# an auxiliary filter of libVexa.so.1: at run time each name libVexa defines resolves to
# libVexa's own function, also through dlsym on this library. Every other name gets a generated
# stub that records GL_INVALID_OPERATION and returns 0. The stubs are weak, so a name that
# SOURCES define (glX*, egl*, OSMesa*) is the library's own function.
set(VEXA_THIN_STUB_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/thin_stubs.cmake)

function(vexa_thin_library target)
  cmake_parse_arguments(T "" "SONAME;NAMES;OUTPUT_DIRECTORY" "SOURCES;LIBRARIES" ${ARGN})
  if(NOT T_SONAME MATCHES "^lib(.+)\\.so\\.([0-9]+)$")
    message(FATAL_ERROR "vexa_thin_library: SONAME must look like libNAME.so.N, not '${T_SONAME}'")
  endif()
  set(name ${CMAKE_MATCH_1})
  set(version ${CMAKE_MATCH_2})
  set(stubs ${CMAKE_CURRENT_BINARY_DIR}/${target}_stubs.c)
  add_custom_command(OUTPUT ${stubs}
    COMMAND ${CMAKE_COMMAND} -DNAMES=${T_NAMES} -DOUTPUT=${stubs} -P ${VEXA_THIN_STUB_SCRIPT}
    DEPENDS ${T_NAMES} ${VEXA_THIN_STUB_SCRIPT}
    COMMENT "Generating the stubs of ${T_SONAME}")
  # Only the list's names are exported: C++ sources would add the template code of the standard
  # library, which keeps default visibility.
  set(map ${CMAKE_CURRENT_BINARY_DIR}/${target}.map)
  file(STRINGS ${T_NAMES} names REGEX "^[A-Za-z_]")
  list(JOIN names ";\n    " globals)
  file(CONFIGURE OUTPUT ${map} CONTENT "{\n  global:\n    ${globals};\n  local: *;\n};\n")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${T_NAMES})
  add_library(${target} SHARED ${stubs} ${T_SOURCES})
  target_link_libraries(${target} PRIVATE Vexa ${T_LIBRARIES})
  target_link_options(${target} PRIVATE -Wl,--auxiliary=libVexa.so.1 -Wl,--no-undefined
    -Wl,--version-script=${map})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${map})
  target_compile_options(${target} PRIVATE -fvisibility=hidden)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name} SOVERSION ${version}
    INSTALL_RPATH "$ORIGIN/..")
  if(T_OUTPUT_DIRECTORY)
    set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${T_OUTPUT_DIRECTORY})
  endif()
endfunction()
