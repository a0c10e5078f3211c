# A Debian package of what `cmake --install` puts in place: cpack --config build/CPackConfig.cmake
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zadimo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "L'équipe Zadimo <equipe@zadimo.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "jeu de tangram : reconstitue les figures avec les sept pièces")
set(CPACK_PACKAGE_DESCRIPTION
    "Zadimo montre une figure en silhouette noire ; reconstitue-la sur le plateau avec les sept\n pièces du tangram. Crée tes propres problèmes et envoie-les à tes amis.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the programs link are found by dpkg-shlibdeps, never listed by hand. What no
# tool can find is listed here: the fonts the windows ask for by name, and Qt's SVG plugins,
# which draw the glyphs and are loaded at run time rather than linked.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6svg6, fonts-liberation, fonts-comfortaa, fonts-dejavu-core")
include(CPack)
