# `make package` (cpack -G DEB): one package "velmora" with both programs,
# velmora_<version>_<arch>.deb. The library dependencies come from
# dpkg-shlibdeps; the run-time needs it cannot see are named here: Qt's
# platform plugins (no window without them), the fonts the reports and the
# Chinese texts are drawn with, and Qt's own translations.

# The package's documentation: copyright and the Debian changelog
# (compressed without a time stamp, as Debian wants it).
set(package_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/velmora)
find_program(GZIP_PROGRAM gzip REQUIRED)
set(package_changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(
  OUTPUT ${package_changelog}
  COMMAND ${GZIP_PROGRAM} -9 -n -c ${CMAKE_SOURCE_DIR}/packaging/debian/changelog > ${package_changelog}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/debian/changelog
  COMMENT "Compressing the package changelog")
add_custom_target(package_changelog ALL DEPENDS ${package_changelog})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/copyright ${package_changelog}
        DESTINATION ${package_doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Vesk)
set(CPACK_PACKAGE_CONTACT "Vesk <packages@vesk.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "wind-turbine noise catalogue and calculation-client manager")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Vesk <packages@vesk.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://vesk.example/velmora)
# The synopsis is CPACK_PACKAGE_DESCRIPTION_SUMMARY; CPack indents this
# extended description as Debian wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Velmora keeps a catalogue of wind turbines and their noise emission:
manufacturer data per operating mode, from which the sound power at
hub-height wind speeds is derived, and field measurements evaluated into
sound power per hub-height wind speed and a band spectrum, with printed
reports. velmora-cli reads, converts, exports and reports catalogues from
a shell.

Ostrel watches and commands the calculation clients on the local network
over UDP; calcclient-sim simulates such clients.")
# The shared libraries (Qt, GLPK, GDAL: libgdal32 on Debian 12, libgdal36
# on Debian 13, with gdal-data and PROJ's data through it) come in through
# dpkg-shlibdeps with the version their symbols need; the list below names
# what is loaded at run time only.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-liberation2, fonts-wqy-microhei | fonts-noto-cjk, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
