# The packed store and the data file; the analysis of a position, optimal
# solutions and the soundness check, which all read the table.
target_sources(staircase_database PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/distance_store.h
  ${CMAKE_CURRENT_LIST_DIR}/distance_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data_file.h
  ${CMAKE_CURRENT_LIST_DIR}/data_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/table_file.h
  ${CMAKE_CURRENT_LIST_DIR}/table_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/build_lock.h
  ${CMAKE_CURRENT_LIST_DIR}/build_lock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/folder_room.h
  ${CMAKE_CURRENT_LIST_DIR}/folder_room.cpp
  ${CMAKE_CURRENT_LIST_DIR}/analysis.h
  ${CMAKE_CURRENT_LIST_DIR}/analysis.cpp
  ${CMAKE_CURRENT_LIST_DIR}/solution.h
  ${CMAKE_CURRENT_LIST_DIR}/solution.cpp
  ${CMAKE_CURRENT_LIST_DIR}/table_check.h
  ${CMAKE_CURRENT_LIST_DIR}/table_check.cpp)
