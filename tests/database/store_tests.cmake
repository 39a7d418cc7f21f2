# tests of the store, data file and analysis
add_executable(store_tests
  ${CMAKE_CURRENT_LIST_DIR}/distance_store_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data_file_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/build_folder_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/analysis_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/solution_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/table_check_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/random_draw_test.cpp)
target_link_libraries(store_tests PRIVATE staircase_database staircase_test_support GTest::gtest_main)
# Tests whose names end in Slow walk every index and are labelled "slow".
gtest_discover_tests(store_tests TEST_FILTER -*Slow PROPERTIES LABELS quick)
gtest_discover_tests(store_tests TEST_FILTER *Slow PROPERTIES LABELS slow TIMEOUT 600)
