# Writes OUTPUT, a C++ source that holds the gzip form of the files FILES of
# SOURCE_DIR as byte arrays with their request paths ("/" for index.html, else
# "/NAME", as the plain files are served) and defines
# staircase::server::CompressedWebAssets() over them. gzip -9 -n: the best
# compression, and no name or time in the output, so that builds match.
# Run at build time: cmake -DSOURCE_DIR=... -DFILES=a;b -DGZIP=... -DOUTPUT=... -P this.
set(arrays "")
set(entries "")
set(number 0)
get_filename_component(work ${OUTPUT} DIRECTORY)
foreach(file IN LISTS FILES)
  file(SIZE ${SOURCE_DIR}/${file} plain_size)
  execute_process(COMMAND ${GZIP} -9 -n -c ${SOURCE_DIR}/${file} OUTPUT_FILE ${work}/gzip_web_file.gz
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip failed on the web file ${file}")
  endif()
  file(READ ${work}/gzip_web_file.gz bytes HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${bytes}")
  string(APPEND arrays "constexpr char Gzip${number}[] = {${bytes}};\n")
  if(file STREQUAL "index.html")
    set(path "/")
  else()
    set(path "/${file}")
  endif()
  string(APPEND entries "    {\"${path}\", ${plain_size}, std::string_view(Gzip${number}, sizeof Gzip${number})},\n")
  math(EXPR number "${number} + 1")
endforeach()
file(REMOVE ${work}/gzip_web_file.gz)

set(text "// Made by gzip_web_assets.cmake from the web explorer's files; not edited by hand.
#include \"server/compressed_web_assets.h\"

namespace staircase::server {

namespace {

${arrays}
constexpr CompressedWebAsset List[] = {
${entries}};

}  // namespace

std::span<const CompressedWebAsset> CompressedWebAssets() { return List; }

}  // namespace staircase::server
")
set(old "")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUTPUT} "${text}")
endif()
