# The position parser and the index, position and moves subcommands.
add_executable(position_parser_tests ${CMAKE_CURRENT_LIST_DIR}/position_parser_test.cpp)
target_link_libraries(position_parser_tests PRIVATE staircase_position_text GTest::gtest_main)
gtest_discover_tests(position_parser_tests PROPERTIES LABELS quick)
