# Installing the game like any Linux game: the executable, its generated
# Resources/ in the data folder, a desktop entry, the icon in the hicolor
# theme and AppStream metadata; and a Debian package of all of it (CPack).
#
#   cmake --install build --prefix P      P/bin/vexmire, P/share/vexmire/Resources/, ...
#   cd build && cpack -G DEB               vexmire_<version>-<release>_<arch>.deb
#                                          (the executable in /usr/games)
include(GNUInstallDirs)

set(VEXMIRE_APP_ID io.github.vexmire.Vexmire)
set(VEXMIRE_HOMEPAGE https://github.com/vexmire/Vexmire)
# Software centres fetch the screenshot from the repository:
# dist/screenshots/battle.png (the battle scene art_scene_test renders).
set(VEXMIRE_SCREENSHOT_URL
    https://raw.githubusercontent.com/vexmire/Vexmire/main/dist/screenshots/battle.png)
# Bumped together with the project's VERSION.
set(VEXMIRE_RELEASE_DATE 2026-12-16)
set(VEXMIRE_DATA_DIR ${CMAKE_INSTALL_DATADIR}/vexmire)

# The game finds its data folder from its own location, so the path between
# the two is what it needs to know, not the prefix (a moved prefix works).
file(RELATIVE_PATH data_from_bin ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${VEXMIRE_DATA_DIR})
target_compile_definitions(vexmire PRIVATE VEXMIRE_VERSION="${PROJECT_VERSION}"
                           VEXMIRE_DATA_DIR_FROM_BIN="${data_from_bin}")

install(TARGETS vexmire RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(DIRECTORY ${VEXMIRE_RESOURCES_DIR} DESTINATION ${VEXMIRE_DATA_DIR} COMPONENT game
        PATTERN "*.tmp" EXCLUDE)

# The documents: the licence, the third-party notices, the README and the
# manual page.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/THIRD_PARTY.md
        ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vexmire
        COMPONENT game)
install(FILES ${PROJECT_SOURCE_DIR}/dist/vexmire.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6
        COMPONENT game)

# The desktop parts: entry, icon and metainfo.
configure_file(${PROJECT_SOURCE_DIR}/dist/${VEXMIRE_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/dist/${VEXMIRE_APP_ID}.metainfo.xml @ONLY)
# The entry names the executable by its full path, written when installing:
# the menu starts it without PATH (an install in ~/.local is not on the
# desktop's PATH), and a re-install into another prefix writes that one.
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
  set(entry_bin "${CMAKE_INSTALL_BINDIR}")
else()
  set(entry_bin "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}")
endif()
install(CODE "
  set(entry_src \"${PROJECT_SOURCE_DIR}/dist/${VEXMIRE_APP_ID}.desktop\")
  set(entry_dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/DesktopEntry.cmake\")
  vexmire_write_desktop_entry(\"\${entry_src}\" \"\${entry_dir}/${VEXMIRE_APP_ID}.desktop\"
                              \"${entry_bin}/vexmire\")
  " COMPONENT desktop)
install(FILES ${PROJECT_BINARY_DIR}/dist/${VEXMIRE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT desktop)
install(DIRECTORY ${VEXMIRE_ICONS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor
        COMPONENT desktop PATTERN "*.tmp" EXCLUDE)

# The Debian package: one package with every component; dpkg-shlibdeps
# names the runtime libraries. The captions' face comes from a font package,
# which no library link reveals.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vexmire)
set(CPACK_PACKAGE_VENDOR "The Vexmire! team")
set(CPACK_PACKAGE_CONTACT "The Vexmire! team <vexmire@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "grannies against kids in a lane-battle strategy game")
set(CPACK_PACKAGE_DESCRIPTION
    "Lead the grannies down the road, build towers beside it, and knock down\n\
the kids' fort before their waves knock down your cottage. Ten levels and\n\
a tutorial, a shop of upgrades paid in stars, three player profiles.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${VEXMIRE_HOMEPAGE})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-comic-neue)
# Debian's own layout on top of the install (cmake/DebLayout.cmake): the
# executable in /usr/games, the copyright file, the changelog, the manual
# page compressed.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_VEXMIRE_DEB_DIST_DIR ${PROJECT_SOURCE_DIR}/dist/debian)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebLayout.cmake)
include(CPack)
