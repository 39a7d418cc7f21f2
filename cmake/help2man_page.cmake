# A manual page by help2man from a program's --help and an include file, in
# plain ASCII roff as groff reads it without preconv:
#   cmake -DPROGRAM=PATH -DINCLUDE=FILE.h2m -DOUTPUT=FILE.6 -P help2man_page.cmake
# writes FILE.6 and FILE.6.gz. The help is read as UTF-8 and every other
# character is written as \[uXXXX]; an indented example paragraph under a
# heading "Example:" keeps its lines (help2man would fill them into one).
find_program(HELP2MAN help2man REQUIRED)
find_program(PERL perl REQUIRED)
set(ENV{ASAN_OPTIONS} detect_leaks=0)
execute_process(COMMAND ${HELP2MAN} --no-info --section=6 --manual=Games --locale=C.UTF-8
                        --include=${INCLUDE} --output=${OUTPUT}.new ${PROGRAM}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${OUTPUT}.new")
  message(FATAL_ERROR "help2man ${PROGRAM}: ${status}")
endif()
execute_process(COMMAND ${PERL} -CSD -0777 -i -pe [[
  s/([^\x00-\x7f])/sprintf("\\[u%04X]", ord($1))/ge;
  s/(\.SS "Examples?:"\n\.IP\n)((?:[^.\n][^\n]*\n)+)/$1.nf\n$2.fi\n/g;
]] ${OUTPUT}.new RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "perl ${OUTPUT}: ${status}")
endif()
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
execute_process(COMMAND gzip -9 -n -c "${OUTPUT}" OUTPUT_FILE "${OUTPUT}.gz" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip ${OUTPUT}: ${status}")
endif()
