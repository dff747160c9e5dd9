# cmake --install: libVexa with its soname and headers, libOSMesa, pkg-config files and a CMake
# package in lib/, the drop-in libraries in the private folder lib/vexa/ and vexa-run in bin/.
include(CMakePackageConfigHelpers)
set(VEXA_VERSION 1.0.0)
set(VEXA_OSMESA_VERSION 11.2.0)
set(pkgdir ${CMAKE_BINARY_DIR}/package)

set_target_properties(Vexa vexahost PROPERTIES INSTALL_RPATH "$ORIGIN")
set_target_properties(vexa_osmesa PROPERTIES EXPORT_NAME OSMesa)
install(TARGETS Vexa vexahost vexa_osmesa EXPORT VexaTargets
  LIBRARY DESTINATION lib
  INCLUDES DESTINATION include)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/include/ DESTINATION include)

# The drop-ins are found only through vexa-run; they need no link-time names.
foreach(dropin vexa_gl vexa_egl vexa_opengl)
  if(TARGET ${dropin})
    install(TARGETS ${dropin} LIBRARY DESTINATION lib/vexa NAMELINK_SKIP)
  endif()
endforeach()
foreach(runner ${CMAKE_SOURCE_DIR}/winsys/vexa-run)
  if(EXISTS ${runner})
    install(PROGRAMS ${runner} DESTINATION bin)
  endif()
endforeach()

configure_file(${CMAKE_SOURCE_DIR}/cmake/package/vexa.pc.in ${pkgdir}/vexa.pc @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/cmake/package/osmesa.pc.in ${pkgdir}/osmesa.pc @ONLY)
install(FILES ${pkgdir}/vexa.pc ${pkgdir}/osmesa.pc DESTINATION lib/pkgconfig)

configure_file(${CMAKE_SOURCE_DIR}/cmake/package/VexaConfig.cmake.in ${pkgdir}/VexaConfig.cmake
  COPYONLY)
write_basic_package_version_file(${pkgdir}/VexaConfigVersion.cmake VERSION ${VEXA_VERSION}
  COMPATIBILITY SameMajorVersion)
install(EXPORT VexaTargets NAMESPACE Vexa:: DESTINATION lib/cmake/Vexa)
install(FILES ${pkgdir}/VexaConfig.cmake ${pkgdir}/VexaConfigVersion.cmake
  DESTINATION lib/cmake/Vexa)
