# Installs the game with its desktop entry, icons and AppStream data, and packages it.
include(GNUInstallDirs)

set(ZELQOR_APP_ID org.example.zelqor)
set(ZELQOR_PRODUCT_VERSION 1.1.0)

install(TARGETS zelqor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${ZELQOR_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${ZELQOR_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/resources/icons/zelqor_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${ZELQOR_APP_ID}.png)
endforeach()

# cpack -G DEB
set(CPACK_PACKAGE_NAME zelqor)
set(CPACK_PACKAGE_VERSION ${ZELQOR_PRODUCT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Zelqor developers")
set(CPACK_PACKAGE_CONTACT "The Zelqor developers <zelqor@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Arithmetic crossword game against the computer")
set(CPACK_PACKAGE_DESCRIPTION
    "Lay number and operator tiles on a 15 x 15 board so that every line reads as a true\nequation, against a computer opponent. Also holds zelqor-cli, which judges lines and\nmoves and lets the computer play positions.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://zelqor.example.org")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
include(CPack)
