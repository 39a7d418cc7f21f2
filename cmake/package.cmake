# The Debian package, made by CPack from an installed tree:
#   cpack -G DEB          (in the build folder, after the build)
# It holds what the install rules put under /usr: the two programs, the
# desktop entry, the icons, the manual pages, the shell completions, the
# AppStream data, the licence in Debian's copyright format and the changelog.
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

# /usr/share/doc/staircase/changelog.gz: packaging/changelog in Debian's
# format (a native package's changelog), packed as Debian packs it. Its
# latest entry must be the version being packed.
set(changelog ${PROJECT_SOURCE_DIR}/packaging/changelog)
file(STRINGS ${changelog} changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^staircase \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog has no entry for version ${PROJECT_VERSION} at its top: ${changelog_head}")
endif()
find_program(CAT cat REQUIRED)
add_custom_command(OUTPUT changelog changelog.gz
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=${CAT} "-DARGUMENTS='${changelog}'"
          -DOUTPUT=${PROJECT_BINARY_DIR}/changelog -DGZIP=ON -P ${PROJECT_SOURCE_DIR}/cmake/write_output.cmake
  DEPENDS ${changelog} ${PROJECT_SOURCE_DIR}/cmake/write_output.cmake VERBATIM)
add_custom_target(staircase_changelog ALL DEPENDS changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(${CMAKE_CURRENT_LIST_DIR}/server_package.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME staircase)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The project has no web home yet: the maintainer's address is on the same
# placeholder host as the AppStream home page, to replace with it.
set(STAIRCASE_MAINTAINER "The staircase developers <dev@staircase.example.org>" CACHE STRING
  "The package's maintainer (name <address>)")
set(CPACK_PACKAGE_CONTACT "${STAIRCASE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "analyser of the ten-piece staircase puzzle")
# The summary is the description's first line; CPack indents the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Ten identical pieces on a six-by-six board are to be brought into the house,
a staircase of ten squares in its corner, by steps and jumps. The program
computes once the least number of moves into the house for all 254,186,856
placements and then shows, for any position set up on its board, the
distance, every move with the total it leads to, and the best line home.

The package holds the Qt window (staircase), a command-line tool for
scripts (staircase-cli) and an HTTP JSON server (staircase-server, with a
systemd unit that is not enabled and a sample nginx configuration), with
manual pages and shell completion.")
# Not "games": Debian keeps that section's programs in /usr/games, off the
# PATH of root, cron and services and of scripts that call /usr/bin/...;
# the programs stay in /usr/bin, and the package is filed with the
# mathematical tools (the menus still list the window under Game, from its
# desktop entry and AppStream data).
set(CPACK_DEBIAN_PACKAGE_SECTION math)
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
