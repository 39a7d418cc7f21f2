# What the staircase-server package holds besides the program: its manual
# page staircase-server(6) (help2man from the program's --help and
# src/server/staircase-server.h2m, as the window's, made ASCII roff by
# cmake/help2man_page.cmake), its bash and zsh completion, the systemd
# units (not enabled on install) with the check they run before the
# server, the Debian notes for administrators and the sample nginx
# configuration among the examples.
if(NOT TARGET staircase-server)
  return()
endif()
include(GNUInstallDirs)
set(server_source ${PROJECT_SOURCE_DIR}/src/server)
set(server_docs ${PROJECT_BINARY_DIR}/server-docs)
set(server_docdir ${CMAKE_INSTALL_DATADIR}/doc/staircase-server)
file(MAKE_DIRECTORY ${server_docs})

add_custom_command(OUTPUT ${server_docs}/staircase-server.6 ${server_docs}/staircase-server.6.gz
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:staircase-server>
          -DINCLUDE=${server_source}/staircase-server.h2m -DOUTPUT=${server_docs}/staircase-server.6
          -P ${PROJECT_SOURCE_DIR}/cmake/help2man_page.cmake
  DEPENDS staircase-server ${server_source}/staircase-server.h2m ${PROJECT_SOURCE_DIR}/cmake/help2man_page.cmake
  VERBATIM)
add_custom_target(staircase_server_manual ALL DEPENDS ${server_docs}/staircase-server.6.gz)

install(TARGETS staircase-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT server)
install(FILES ${server_docs}/staircase-server.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT server)
install(FILES ${server_source}/staircase-server.bash
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME staircase-server COMPONENT server)
install(FILES ${server_source}/_staircase-server DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions
  COMPONENT server)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/staircase-nginx.conf DESTINATION ${server_docdir}/examples
  COMPONENT server)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/staircase-server.README.Debian DESTINATION ${server_docdir}
  RENAME README.Debian COMPONENT server)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/packaging/staircase-server-table-check
  DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/staircase-server RENAME table-check COMPONENT server)

# The units name the program and the check by their installed paths, known
# only when the install runs (the package installs under /usr, cmake
# --install wherever it is told). One source gives both: the plain unit on
# the server's own address, and the template whose instance is the port.
install(CODE "
  set(BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  set(LIBEXECDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBEXECDIR}/staircase-server\")
  set(DOCDIR \"\${CMAKE_INSTALL_PREFIX}/${server_docdir}\")
  set(unit_dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/systemd/system\")
  foreach(unit staircase-server.service staircase-server@.service)
    if(unit STREQUAL \"staircase-server.service\")
      set(UNIT_SUMMARY \"The staircase HTTP JSON server as a system service, on 127.0.0.1:8080.\")
      set(DESCRIPTION \"HTTP JSON server of the staircase puzzle's distance table\")
      set(ENABLE_LINE \"systemctl enable --now staircase-server\")
      set(BIND_OPTION \"\")
      set(UNIT_EXAMPLE staircase-server)
    else()
      set(UNIT_SUMMARY \"One staircase HTTP JSON server per instance, the instance being its port on\\n# 127.0.0.1: several of them behind a load balancer (the nginx sample). There\\n# every request comes from the balancer's address, so the server's limits per\\n# address are off: the balancer limits each client (the sample does).\")
      set(DESCRIPTION \"HTTP JSON server of the staircase puzzle's distance table on port %i\")
      set(ENABLE_LINE \"systemctl enable --now staircase-server@8081 staircase-server@8082\")
      # Behind the load balancer every client has its address: the limits
      # per client address are the balancer's (the nginx sample's).
      set(BIND_OPTION \" --bind 127.0.0.1:%i --max-connections-per-address 0 --rate-limit 0\")
      set(UNIT_EXAMPLE staircase-server@8081)
    endif()
    message(STATUS \"Installing: \${unit_dir}/\${unit}\")
    configure_file(\"${PROJECT_SOURCE_DIR}/packaging/staircase-server.service.in\" \"\${unit_dir}/\${unit}\" @ONLY)
  endforeach()
" COMPONENT server)
