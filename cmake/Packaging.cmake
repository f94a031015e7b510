# The Debian package: what `cmake --install` puts under /usr, with the libraries the programs
# link found by dpkg-shlibdeps. The desktop's caches (file types, launchers, icons) are brought up
# to date by the triggers of the packages that own them, so the package needs no scripts.
set(CPACK_PACKAGE_NAME jigsaw)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Jigsaw developers")
set(CPACK_PACKAGE_CONTACT "The Jigsaw developers <jigsaw@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "jigsaw-puzzle player with a demo and a puzzle maker's tool")
set(CPACK_PACKAGE_DESCRIPTION
    "Cuts a picture into Bezier-knobbed pieces and scatters them; drag, turn, select and snap
them into groups against the clock. Puzzles come as projects made with jigsaw-project.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY jigsaw)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# MIDI music needs a General MIDI soundfont; `jigsaw-project new` reads WebP and TIFF pictures
# through Qt's further image format plugins, which the libraries the programs link do not bring;
# web addresses and the help file open through the desktop's opener; Qt's own translations give its
# dialog buttons in the player's language.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "timgm6mb-soundfont | fluid-soundfont-gm, qt6-image-formats-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n")
include(CPack)
