# What the package holds for staircase-server besides the program: its
# manual page staircase-server(6) (help2man from the program's --help and
# src/server/staircase-server.h2m, as the window's, made ASCII roff by
# cmake/help2man_page.cmake), its bash and zsh
# completion, the systemd unit (not enabled on install) and the sample nginx
# configuration among the examples.
if(NOT TARGET staircase-server)
  return()
endif()
include(GNUInstallDirs)
set(server_source ${PROJECT_SOURCE_DIR}/src/server)
set(server_docs ${PROJECT_BINARY_DIR}/server-docs)
file(MAKE_DIRECTORY ${server_docs})

add_custom_command(OUTPUT ${server_docs}/staircase-server.6 ${server_docs}/staircase-server.6.gz
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:staircase-server>
          -DINCLUDE=${server_source}/staircase-server.h2m -DOUTPUT=${server_docs}/staircase-server.6
          -P ${PROJECT_SOURCE_DIR}/cmake/help2man_page.cmake
  DEPENDS staircase-server ${server_source}/staircase-server.h2m ${PROJECT_SOURCE_DIR}/cmake/help2man_page.cmake
  VERBATIM)
add_custom_target(staircase_server_manual ALL DEPENDS ${server_docs}/staircase-server.6.gz)

install(TARGETS staircase-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${server_docs}/staircase-server.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${server_source}/staircase-server.bash
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME staircase-server)
install(FILES ${server_source}/_staircase-server DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/staircase-nginx.conf DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

# The unit names the program by its installed path, known only when the
# install runs (the package installs under /usr, cmake --install wherever it
# is told).
install(CODE "
  set(BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  set(unit_dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/systemd/system\")
  message(STATUS \"Installing: \${unit_dir}/staircase-server.service\")
  configure_file(\"${PROJECT_SOURCE_DIR}/packaging/staircase-server.service.in\"
    \"\${unit_dir}/staircase-server.service\" @ONLY)
")
