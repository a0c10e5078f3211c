# A Debian package of what `cmake --install` puts in place: cpack --config build/CPackConfig.cmake
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zadimo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "L'équipe Zadimo <equipe@zadimo.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "jeu de tangram : reconstitue les figures avec les sept pièces")
# The long description, after the summary: CPack indents its lines and marks the empty one as
# a paragraph break; each stays within 80 columns, as dpkg shows them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Zadimo montre une figure en silhouette noire ; reconstitue-la sur le plateau
avec les sept pièces du tangram. Crée tes propres problèmes et envoie-les à
tes amis.

Le paquet contient aussi zadimo-outil, l'outil des auteurs de problèmes, et
les vignettes des fichiers de problème pour les gestionnaires de fichiers.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://zadimo.example/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Stripped programs in the package, their debug symbols in zadimo-dbgsym, found by build-id
# under /usr/lib/debug as with any Debian package. CPack strips what it splits: stripping at
# install time first would leave it no symbols to split.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
# The libraries the programs link are found by dpkg-shlibdeps, never listed by hand. What no
# tool can find is listed here: the fonts the windows ask for by name, and Qt's SVG plugins,
# which draw the glyphs and are loaded at run time rather than linked.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6svg6, fonts-liberation, fonts-comfortaa, fonts-dejavu-core")
include(CPack)
