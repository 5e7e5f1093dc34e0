# `cmake --install` and `make install PREFIX=...`: the three programs, the
# game's data files, a desktop entry with its icon and the manual pages.
# The game finds PREFIX/share/brainlark from PREFIX/bin/bl, so the tree can
# be installed under any prefix. `make package` makes a .deb of it.
include(GNUInstallDirs)

install(TARGETS bl bldc bldump RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES
  ${CMAKE_SOURCE_DIR}/data/FONT1.EGA
  ${CMAKE_SOURCE_DIR}/data/FONT1.LICENSE
  ${CMAKE_SOURCE_DIR}/data/ADVELIM.TXT
  ${CMAKE_SOURCE_DIR}/data/BRAINLRK.BLD
  ${CMAKE_SOURCE_DIR}/data/BRAINLRK.BLI
  ${CMAKE_SOURCE_DIR}/data/BRAINLRK.PCX
  DESTINATION ${CMAKE_INSTALL_DATADIR}/brainlark)
foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/data/icons/brainlark-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME brainlark.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/dist/brainlark.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/man/bl.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/dist/man/bldc.1 ${CMAKE_SOURCE_DIR}/dist/man/bldump.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brainlark)
set(CPACK_PACKAGE_VENDOR "The Brainlark developers")
set(CPACK_PACKAGE_CONTACT "The Brainlark developers <brainlark@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Quiz game for one to four players in the EGA look")
set(CPACK_PACKAGE_DESCRIPTION
  "True/false, multiple-choice and typed-answer questions with hints, bonus questions, gambling, timed play, saved games and a high-score table, in the 640x350, 16-colour look of the EGA screen. With bldc, which compiles question databases from hand-written sources, CSV and trivia-API JSON, and bldump, which shows what a database holds.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
