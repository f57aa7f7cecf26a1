# Installs the game with its desktop entry, icons and AppStream data.
include(GNUInstallDirs)

set(ZELQOR_APP_ID org.example.zelqor)
# The AppStream release entry takes the version and date from the top CMakeLists.txt.
configure_file(${CMAKE_CURRENT_LIST_DIR}/${ZELQOR_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/desktop/${ZELQOR_APP_ID}.metainfo.xml @ONLY)

# Debian keeps games apart from other programs.
install(TARGETS zelqor RUNTIME DESTINATION games)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${ZELQOR_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/desktop/${ZELQOR_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/resources/icons/zelqor_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${ZELQOR_APP_ID}.png)
endforeach()
