# The Debian package: `cpack -G DEB` in the build folder makes
# glyphcrafter_VERSION_ARCH.deb from the install rules, with its library
# dependencies found by dpkg-shlibdeps and the programs stripped.
set(GC_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})

# The changelog, gzipped without a time stamp as Debian wants it.
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
  COMMAND gzip -9n -c ${GC_PACKAGING_DIR}/changelog > ${PROJECT_BINARY_DIR}/packaging/changelog.gz
  DEPENDS ${GC_PACKAGING_DIR}/changelog VERBATIM)
add_custom_target(gc_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${GC_PACKAGING_DIR}/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/glyphcrafter)

file(READ ${GC_PACKAGING_DIR}/description.txt GC_DESCRIPTION)
string(STRIP "${GC_DESCRIPTION}" GC_DESCRIPTION)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glyphcrafter)
set(CPACK_PACKAGE_VENDOR "Brackwen Team")
set(CPACK_PACKAGE_CONTACT "Brackwen Team <glyphcrafter@brackwen.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for 32 by 32 Windows icons and cursors")
set(CPACK_PACKAGE_DESCRIPTION "${GC_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.brackwen.example/glyphcrafter/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded when a PNG picture is first met, so no program links it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libspng0 (>= 0.7)")
# The native Wayland client needs Qt's Wayland plugin, which no library links.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
include(CPack)
