# Precompiled headers. Most of the compile time of a test file goes into
# parsing GoogleTest (and, for the window's tests, Qt) once more; the same
# holds for the tool's files and nlohmann-json, and the window's files and Qt.
# Each kind of target gets one host target whose precompiled header the
# others reuse, so that each header set is compiled once per build.

# Every target defined in `directory` and the folders below it.
function(staircase_targets_below directory result)
  get_property(found DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    staircase_targets_below(${subdirectory} more)
    list(APPEND found ${more})
  endforeach()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# An executable with one empty file that compiles `headers` as its
# precompiled header; it links `libraries` so that it is compiled with the
# same options as the targets that reuse its header.
function(staircase_header_host host libraries headers)
  add_executable(${host} ${PROJECT_SOURCE_DIR}/cmake/precompiled_header_host.cpp)
  target_link_libraries(${host} PRIVATE ${libraries})
  target_precompile_headers(${host} PRIVATE ${headers})
endfunction()

# Executables linking one of `markers` (directly) reuse `host`'s header.
function(staircase_reuse_header host targets markers)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "EXECUTABLE" OR target STREQUAL host)
      continue()
    endif()
    get_target_property(libraries ${target} LINK_LIBRARIES)
    foreach(marker IN LISTS markers)
      if(marker IN_LIST libraries)
        target_precompile_headers(${target} REUSE_FROM ${host})
        break()
      endif()
    endforeach()
  endforeach()
endfunction()
