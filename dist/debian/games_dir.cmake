# Run by CPack on the staged files, before the .deb is made from them: a
# package in the games section keeps its programs in /usr/games (the game
# and the tools that make its question databases alike).
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr")
file(MAKE_DIRECTORY "${usr}/games")
foreach(program bl bldc bldump)
  if(EXISTS "${usr}/bin/${program}")
    file(RENAME "${usr}/bin/${program}" "${usr}/games/${program}")
  endif()
endforeach()
file(GLOB left "${usr}/bin/*")
if(NOT left)
  file(REMOVE_RECURSE "${usr}/bin")
endif()
