# The Debian package, made by CPack from an installed tree:
#   cpack -G DEB          (in the build folder, after the build)
# It holds what the install rules put under /usr: the two programs, the
# desktop entry, the icons, the manual pages, the shell completions, the
# AppStream data and the licence in Debian's copyright format.
include(GNUInstallDirs)

# /usr/share/doc/staircase/copyright, the licence in Debian's
# machine-readable form: its text is LICENSE's, below the copyright line.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE licence_lines)
set(licence_text "")
set(copyright_holder "")
foreach(line IN LISTS licence_lines)
  if(line MATCHES "^Copyright \\(c\\) (.*)$")
    set(copyright_holder "${CMAKE_MATCH_1}")
  elseif(copyright_holder AND line STREQUAL "")
    string(APPEND licence_text " .\n")
  elseif(copyright_holder)
    string(APPEND licence_text " ${line}\n")
  endif()
endforeach()
string(REGEX REPLACE "^ \\.\n" "" licence_text "${licence_text}")
file(WRITE ${PROJECT_BINARY_DIR}/copyright
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: staircase\n\n"
  "Files: *\n"
  "Copyright: ${copyright_holder}\n"
  "License: Expat\n"
  "${licence_text}")
install(FILES ${PROJECT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME staircase)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The staircase developers <dev@staircase.local>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "analyser of the ten-piece staircase puzzle")
# The summary is the description's first line; CPack indents the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Ten identical pieces on a six-by-six board are to be brought into the house,
a staircase of ten squares in its corner, by steps and jumps. The program
computes once the least number of moves into the house for all 254,186,856
placements and then shows, for any position set up on its board, the
distance, every move with the total it leads to, and the best line home.

The package holds the Qt window (staircase) and a command-line tool for
scripts (staircase-cli), with manual pages and shell completion.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The run-time libraries, worked out from the programs by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own Russian (standard buttons, key names) for the Russian interface;
# without it those few words stay English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
