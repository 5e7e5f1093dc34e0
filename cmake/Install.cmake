# `cmake --install` and `make install PREFIX=...`: the three programs, the
# game's data files, a desktop entry with its icons, the manual pages and
# the package's documents. The game finds PREFIX/share/brainlark from
# PREFIX/bin/bl (or PREFIX/games/bl), so the tree can be installed under any
# prefix. `make package` makes a .deb of it. The target `installables`
# builds what is installed and nothing else.
include(GNUInstallDirs)

# Manual pages and changelog compressed as Debian wants them: gzip -9, no
# name or time stamp inside, so the same text gives the same bytes.
set(BL_COMPRESSED)
foreach(source man/bl.6 man/bldc.1 man/bldump.1 debian/changelog)
  get_filename_component(name ${source} NAME)
  set(output ${CMAKE_BINARY_DIR}/dist/${name}.gz)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/dist
    COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/dist/${source} > ${output}
    DEPENDS ${CMAKE_SOURCE_DIR}/dist/${source}
    VERBATIM)
  list(APPEND BL_COMPRESSED ${output})
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${BL_COMPRESSED})
add_custom_target(installables)
add_dependencies(installables bl bldc bldump compressed_docs)

install(TARGETS bl bldc bldump RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES
  ${CMAKE_SOURCE_DIR}/data/FONT1.EGA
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
install(FILES ${CMAKE_BINARY_DIR}/dist/bl.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/dist/bldc.1.gz ${CMAKE_BINARY_DIR}/dist/bldump.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The font's licence goes with the program's copyright notice.
install(FILES ${CMAKE_SOURCE_DIR}/dist/debian/copyright ${CMAKE_BINARY_DIR}/dist/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brainlark)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brainlark)
set(CPACK_PACKAGE_VENDOR "The Brainlark developers")
# A distributor puts their own address here (-DBL_MAINTAINER=...).
set(BL_MAINTAINER "The Brainlark developers <brainlark@example.org>" CACHE STRING
    "Maintainer of the .deb, as Name <address>")
set(CPACK_PACKAGE_CONTACT "${BL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "quiz game for one to four players in the EGA look")
# One line each, as a package's description is shown.
set(CPACK_PACKAGE_DESCRIPTION
  "True/false, multiple-choice and typed-answer questions with hints, bonus
questions, gambling, timed play, saved games and a high-score table, in the
640x350, 16-colour look of the EGA screen.
.
With bldc, which compiles question databases from hand-written sources, CSV
and trivia-API JSON, and bldump, which shows what a database holds.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Debian keeps games, and the package's tools with them, in /usr/games: the
# staged programs are moved there.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/dist/debian/games_dir.cmake)
include(CPack)
