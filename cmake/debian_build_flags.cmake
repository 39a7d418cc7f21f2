# Debian's hardening flags, as dpkg-buildflags gives them for a package
# build: _FORTIFY_SOURCE (checked string and memory calls), the strong stack
# protector, format-string warnings as errors, and a read-only relocation
# table bound at start (-z relro -z now). scripts/run, scripts/test and
# scripts/package switch them on in their build, so that what the tests run
# is what the package holds; a build folder of one's own keeps its flags (and
# its compiler cache) unless asked. Left out: the debug information and -O2
# (the build type chooses those) and the path rewriting of reproducible
# builds. Not in Debug builds (_FORTIFY_SOURCE needs the optimiser) nor under
# the sanitizers, which replace the same calls.
option(STAIRCASE_DEBIAN_FLAGS "Compile and link with dpkg-buildflags' hardening flags" OFF)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT STAIRCASE_DEBIAN_FLAGS OR NOT DPKG_BUILDFLAGS OR STAIRCASE_SANITIZE)
  return()
endif()

set(ENV{DEB_BUILD_MAINT_OPTIONS} "hardening=+all reproducible=-fixfilepath,-fixdebugpath")
set(ENV{DEB_CXXFLAGS_MAINT_STRIP} "-g -O2")
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(COMMAND ${DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(debian_${kind} UNIX_COMMAND "${flags}")
endforeach()
unset(ENV{DEB_BUILD_MAINT_OPTIONS})
unset(ENV{DEB_CXXFLAGS_MAINT_STRIP})
message(STATUS "Debian build flags: ${debian_CPPFLAGS} ${debian_CXXFLAGS} ${debian_LDFLAGS}")

set(optimised "$<NOT:$<CONFIG:Debug>>")
foreach(flag IN LISTS debian_CPPFLAGS debian_CXXFLAGS)
  add_compile_options("$<${optimised}:${flag}>")
endforeach()
foreach(flag IN LISTS debian_LDFLAGS)
  add_link_options("$<${optimised}:${flag}>")
endforeach()
