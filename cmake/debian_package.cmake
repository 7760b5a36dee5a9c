# `make package`: a Debian package of everything `cmake --install` puts in place.
# dpkg-shlibdeps finds the libraries' packages; Qt's plugins are loaded at run time, so
# no scan sees them and they are named here: the platform plugins, and the SVG icon
# engine that draws our toolbar icons where the desktop theme has none.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME branchwise)
set(CPACK_PACKAGE_VENDOR "${BRANCHWISE_COMPANY_NAME}")
set(CPACK_PACKAGE_CONTACT "${BRANCHWISE_COMPANY_NAME} <branchwise@kelmaro.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "note outliner: a tree of entries with rich-text bodies")
# The long description; CPack puts the summary line above it and indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Branchwise keeps a tree of entries in one .bwn document. Each entry has a
one-line title and a rich-text body (fonts, colours, alignment, lists,
pictures, tables and links) edited beside the tree. Saves are crash-safe.

The package also holds branchwise-cli, which lists, shows, searches, imports
into and converts documents without a display.")
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
