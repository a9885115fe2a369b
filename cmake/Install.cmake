# `cmake --install`: the game under bin/, its assets under share/noodleboop/ where the game
# looks when no assets lie beside it, and the desktop entry with its icon.

include(GNUInstallDirs)

install(TARGETS noodleboop noodleboop-standin RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# Only what the game reads at run time: the build's own files and the SVG sources stay behind.
install(
  DIRECTORY "${NOODLEBOOP_ASSET_DIR}/"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/noodleboop/assets"
  PATTERN "CMakeFiles" EXCLUDE
  PATTERN "cmake_install.cmake" EXCLUDE
  PATTERN "pictures" EXCLUDE)
install(FILES "${PROJECT_SOURCE_DIR}/assets/desktop/noodleboop.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${NOODLEBOOP_ASSET_DIR}/library/app_icon.png"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps"
        RENAME noodleboop.png)
