# Runs a program at build time and keeps what it prints:
#   cmake -DPROGRAM=PATH ["-DARGUMENTS=A B ..."] -DOUTPUT=FILE [-DGZIP=ON] -P write_output.cmake
# writes the program's standard output to FILE (and with GZIP also FILE.gz,
# as Debian keeps manual pages); a failing program fails the build and leaves
# no file.
# A sanitized build's programs would report the leaks of their static data.
set(ENV{ASAN_OPTIONS} detect_leaks=0)
separate_arguments(arguments UNIX_COMMAND "${ARGUMENTS}")
execute_process(COMMAND "${PROGRAM}" ${arguments} OUTPUT_FILE "${OUTPUT}.new" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${OUTPUT}.new")
  message(FATAL_ERROR "${PROGRAM} ${ARGUMENTS}: ${status}")
endif()
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
if(GZIP)
  execute_process(COMMAND gzip -9 -n -c "${OUTPUT}" OUTPUT_FILE "${OUTPUT}.gz" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${OUTPUT}: ${status}")
  endif()
endif()
