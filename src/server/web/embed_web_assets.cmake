# Writes OUTPUT, a C++ source that holds the files FILES of SOURCE_DIR as byte
# arrays with their request paths ("/" for index.html, else "/NAME") and
# content types, and defines staircase::server::WebAssets() over them.
# The served files are also written into OUTPUT_DIR, where the tests and
# the benchmark weigh them.
# Run at build time: cmake -DSOURCE_DIR=... -DFILES=a;b -DOUTPUT=... -DOUTPUT_DIR=... -P this.
set(types_html "text/html; charset=utf-8")
set(types_css "text/css; charset=utf-8")
set(types_js "text/javascript; charset=utf-8")
set(types_svg "image/svg+xml")
set(types_webmanifest "application/manifest+json")

# The page's version, for the service worker's kept files: a digest of the
# files themselves, so that any change makes a new version.
set(all "")
foreach(file IN LISTS FILES)
  file(READ ${SOURCE_DIR}/${file} text)
  string(APPEND all "${file}\n${text}")
endforeach()
string(SHA256 version "${all}")
string(SUBSTRING ${version} 0 16 version)

set(arrays "")
set(entries "")
set(number 0)
foreach(file IN LISTS FILES)
  get_filename_component(extension ${file} LAST_EXT)
  string(SUBSTRING "${extension}" 1 -1 extension)
  if(NOT DEFINED types_${extension})
    message(FATAL_ERROR "No content type for the web file ${file}")
  endif()
  # Served without the lines that only hold a comment and without the blanks
  # that indent lines: what a reader of the source needs, a browser does not.
  # Nothing else is changed, so a string or a regular expression stays whole.
  file(READ ${SOURCE_DIR}/${file} text)
  if(extension STREQUAL "css")
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" text "${text}")
  endif()
  string(REGEX REPLACE "\n[ ]+" "\n" text "${text}")
  if(extension STREQUAL "js")
    string(REGEX REPLACE "\n//[^\n]*" "" text "${text}")
    string(REGEX REPLACE "  +// [^\n]*" "" text "${text}")
    string(REGEX REPLACE "^//[^\n]*\n" "" text "${text}")
  endif()
  string(REGEX REPLACE "\n\n+" "\n" text "${text}")
  string(REPLACE "@PAGE_VERSION@" "${version}" text "${text}")
  set(served ${OUTPUT_DIR}/${file})
  file(WRITE ${served} "${text}")
  file(READ ${served} bytes HEX)
  string(LENGTH "${bytes}" length)
  if(length EQUAL 0)
    message(FATAL_ERROR "The web file ${file} is empty")
  endif()
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${bytes}")
  string(APPEND arrays "constexpr char File${number}[] = {${bytes}};\n")
  if(file STREQUAL "index.html")
    set(path "/")
  else()
    set(path "/${file}")
  endif()
  string(APPEND entries "    {\"${path}\", \"${types_${extension}}\", std::string_view(File${number}, sizeof File${number})},\n")
  math(EXPR number "${number} + 1")
endforeach()

set(text "// Made by embed_web_assets.cmake from the web explorer's files; not edited by hand.
#include \"server/web_assets.h\"

namespace staircase::server {

namespace {

${arrays}
constexpr WebAsset List[] = {
${entries}};

}  // namespace

std::span<const WebAsset> WebAssets() { return List; }

}  // namespace staircase::server
")
# Rewritten only when it changes, so that an unchanged page compiles nothing.
set(old "")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUTPUT} "${text}")
endif()
