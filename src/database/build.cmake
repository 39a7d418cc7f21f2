# The build of the distance table: the bit-parallel position representation,
# the layered search over bitmaps, and the build with its reports.
target_sources(staircase_database PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/build.h
  ${CMAKE_CURRENT_LIST_DIR}/bitboard.h
  ${CMAKE_CURRENT_LIST_DIR}/layered_search.h
  ${CMAKE_CURRENT_LIST_DIR}/layered_search.cpp
  ${CMAKE_CURRENT_LIST_DIR}/successor_index.h
  ${CMAKE_CURRENT_LIST_DIR}/build.cpp
  ${CMAKE_CURRENT_LIST_DIR}/build_caption.cpp)
