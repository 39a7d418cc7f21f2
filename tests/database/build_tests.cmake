# Tests of the build: the bit-parallel successors against the move generator,
# the progress caption and reports, and the whole table.
add_library(successor_check STATIC ${CMAKE_CURRENT_LIST_DIR}/successor_check.cpp)
target_link_libraries(successor_check PUBLIC staircase_database)

add_executable(bitboard_tests ${CMAKE_CURRENT_LIST_DIR}/bitboard_test.cpp)
target_link_libraries(bitboard_tests PRIVATE successor_check GTest::gtest_main)
gtest_discover_tests(bitboard_tests TEST_FILTER -*Slow* PROPERTIES LABELS quick)
