# The layers of a table: their sizes, and positions drawn from one of them.
target_sources(staircase_database PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/store_groups.h
  ${CMAKE_CURRENT_LIST_DIR}/layer_sizes.h
  ${CMAKE_CURRENT_LIST_DIR}/layer_sizes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/random_draw.h
  ${CMAKE_CURRENT_LIST_DIR}/random_draw.cpp)
