# The Debian packages, made by CPack from one installed tree, one package per
# program, each depending only on what that program runs:
#   cpack -G DEB          (in the build folder, after the build)
#   staircase          the window: its desktop entry, icons, AppStream data
#   staircase-cli      the command-line tool
#   staircase-server   the HTTP server, its systemd units, the nginx sample
# Each holds its manual page and shell completion, the licence in Debian's
# copyright format and the changelog. The install rules of src/window,
# src/cli and src/server name their package by install component (window,
# cli, server; see src/CMakeLists.txt).
include(GNUInstallDirs)

set(staircase_components cli server)
if(TARGET staircase)
  list(PREPEND staircase_components window)
endif()
set(staircase_package_window staircase)
set(staircase_package_cli staircase-cli)
set(staircase_package_server staircase-server)

# /usr/share/doc/PACKAGE/copyright, the licence in Debian's machine-readable
# form: its text is LICENSE's, below the copyright line.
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

# /usr/share/doc/PACKAGE/changelog.gz: packaging/changelog in Debian's
# format (a native package's changelog, one for all three, as packages built
# from one source share it), packed as Debian packs it. Its latest entry
# must be the version being packed.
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

foreach(component IN LISTS staircase_components)
  set(docdir ${CMAKE_INSTALL_DATADIR}/doc/${staircase_package_${component}})
  install(FILES ${PROJECT_BINARY_DIR}/copyright ${PROJECT_BINARY_DIR}/changelog.gz
    DESTINATION ${docdir} COMPONENT ${component})
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/server_package.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${staircase_components})
set(CPACK_PACKAGE_NAME staircase)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_SOURCE staircase)
# The project has no web home yet: the maintainer's address is on the same
# placeholder host as the AppStream home page, to replace with it.
set(STAIRCASE_MAINTAINER "The staircase developers <dev@staircase.example.org>" CACHE STRING
  "The packages' maintainer (name <address>)")
set(CPACK_PACKAGE_CONTACT "${STAIRCASE_MAINTAINER}")
# Not "games": Debian keeps that section's programs in /usr/games, off the
# PATH of root, cron and services and of scripts that call /usr/bin/...;
# the programs stay in /usr/bin, and the packages are filed with the
# mathematical tools (the menus still list the window under Game, from its
# desktop entry and AppStream data).
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The run-time libraries of each package, worked out from its programs by
# dpkg-shlibdeps: the window's Qt, the C++ library for the tool and the
# server.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The programs were one package, "staircase", before version 1.1: the tool's
# and the server's files move from it into their own packages.
set(staircase_split_before "staircase (<< 1.1)")

# The summary is the description's first line; CPack indents the rest.
set(staircase_about "Ten identical pieces on a six-by-six board are to be brought into the house,
a staircase of ten squares in its corner, by steps and jumps. The table of
the least number of moves into the house for all 254,186,856 placements is
computed once; then any position's distance, every move with the total it
leads to and the best line home are known.")

set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME ${staircase_package_window})
set(CPACK_DEBIAN_WINDOW_DESCRIPTION "analyser window of the ten-piece staircase puzzle
${staircase_about}

This package holds the Qt window (staircase): set up a position by clicking
squares, see its distance and every move's total, play the best line, train
with graded moves, keep a record of the moves played, and chart how many
positions lie at each distance.")
# Qt's own Russian (standard buttons, key names) for the Russian interface;
# without it those few words stay English.
set(CPACK_DEBIAN_WINDOW_PACKAGE_RECOMMENDS qt6-translations-l10n)
# The tool grades the record the window copies.
set(CPACK_DEBIAN_WINDOW_PACKAGE_SUGGESTS ${staircase_package_cli})

set(CPACK_DEBIAN_CLI_PACKAGE_NAME ${staircase_package_cli})
set(CPACK_DEBIAN_CLI_DESCRIPTION "command-line analyser of the ten-piece staircase puzzle
${staircase_about}

This package holds the command-line tool (staircase-cli) for scripts: it
builds and checks the table and answers, as text or JSON, a position's
index, moves, analysis and shortest way home, random puzzles at a distance,
the grade of a line of moves and the positions per distance.")
set(CPACK_DEBIAN_CLI_PACKAGE_BREAKS ${staircase_split_before})
set(CPACK_DEBIAN_CLI_PACKAGE_REPLACES ${staircase_split_before})

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME ${staircase_package_server})
set(CPACK_DEBIAN_SERVER_DESCRIPTION "HTTP JSON server of the ten-piece staircase puzzle
${staircase_about}

This package holds the HTTP server (staircase-server), which answers the
command-line tool's questions as JSON and serves a web page of the
analyser, with systemd units (not enabled; one server, or one per port
behind a load balancer) and a sample nginx configuration. It needs no
graphical libraries.")
# staircase-cli builds the table the server reads; nginx shares requests
# among several servers and caches their answers.
set(CPACK_DEBIAN_SERVER_PACKAGE_RECOMMENDS ${staircase_package_cli})
set(CPACK_DEBIAN_SERVER_PACKAGE_SUGGESTS nginx)
set(CPACK_DEBIAN_SERVER_PACKAGE_BREAKS ${staircase_split_before})
set(CPACK_DEBIAN_SERVER_PACKAGE_REPLACES ${staircase_split_before})
# The maintainer scripts that manage the service as Debian's helpers do
# (see packaging/staircase-server.postinst), under the names dpkg wants.
set(server_control ${PROJECT_BINARY_DIR}/server-control)
foreach(script postinst prerm postrm)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/staircase-server.${script} ${server_control}/${script} COPYONLY)
  list(APPEND CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA ${server_control}/${script})
endforeach()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)

include(CPack)
