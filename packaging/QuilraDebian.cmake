# The Debian package: `cpack -G DEB` in the build folder, after building
# quilra and quilra-gen, makes quilra_<version>-<release>_amd64.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quilra)
set(CPACK_PACKAGE_VENDOR "The Quilra developers")
set(CPACK_PACKAGE_CONTACT "The Quilra developers <quilra@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://www.example.org/quilra)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "password generator with a Czech interface")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${CMAKE_CURRENT_SOURCE_DIR}/debian/description)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Everything installs as CMake's default component. Naming it has the
# install write install_manifest_Unspecified.txt, and so leave alone the
# install_manifest.txt of a `cmake --install` from the same build folder.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Quilra;Unspecified;/")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries come from the binaries, through dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's Czech texts are data that the program loads when they are there
# (without them Qt's own texts stay English), as Debian recommends
# translations; the About links open through xdg-open; Qt's native Wayland
# platform is a package of its own (without it Quilra runs through XWayland).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils, qt6-wayland")

# Debian keeps a changelog and the licence in its own form, and manual pages
# compressed; DebianLayout.cmake puts them in place in the staged tree.
set(QUILRA_DEB_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(FIND "${licence}" "Permission is hereby granted" terms_start)
string(SUBSTRING "${licence}" ${terms_start} -1 QUILRA_LICENCE_TERMS)
string(STRIP "${QUILRA_LICENCE_TERMS}" QUILRA_LICENCE_TERMS)
string(REPLACE "\n\n" "\n.\n" QUILRA_LICENCE_TERMS "${QUILRA_LICENCE_TERMS}")
string(REPLACE "\n" "\n " QUILRA_LICENCE_TERMS "${QUILRA_LICENCE_TERMS}")
configure_file(debian/changelog.in debian/changelog.Debian @ONLY)
configure_file(debian/copyright.in debian/copyright @ONLY)
set(CPACK_QUILRA_DEBIAN_DIR ${CMAKE_CURRENT_BINARY_DIR}/debian)
set(CPACK_QUILRA_DOCDIR ${QUILRA_DOCDIR})
set(CPACK_QUILRA_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/DebianLayout.cmake)

include(CPack)
