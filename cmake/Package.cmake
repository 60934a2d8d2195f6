# `cpack` in a release build folder makes the Debian package tessera_VERSION_ARCH.deb of what
# `cmake --install` lays out: the game, its resources, the menu entry, icons, metainfo and the
# copyright file. The designers' tools and the lab are never installed, so never packaged.
# The libraries it depends on are found by dpkg-shlibdeps from the binary itself.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessera)
set(CPACK_PACKAGE_VENDOR "The Tessera developers")
set(CPACK_PACKAGE_CONTACT "The Tessera developers <support@tessera-game.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tile-matching puzzle with stacked layers and a seven-slot tray")
set(CPACK_PACKAGE_DESCRIPTION
    "Stacked layers of tiles: pick the free ones, and three alike in the seven-slot tray clear.\n"
    "Empty the board to win. Boosters, stars, coins, worlds of levels and themes around that\n"
    "core. Mouse, keyboard or game-controller play, and a self-playing tutorial.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TESSERA_WEBSITE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Only the build folder's own packages: nothing of the staging trees of earlier runs.
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}")
include(CPack)
