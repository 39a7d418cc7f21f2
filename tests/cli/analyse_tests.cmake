# The analyse, solve and verify subcommands run as the built tool: input and
# table errors (quick), and answers from the complete table (slow).
add_executable(analyse_command_tests ${CMAKE_CURRENT_LIST_DIR}/analyse_command_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/table_file_command_test.cpp)
target_compile_definitions(analyse_command_tests PRIVATE STAIRCASE_CLI="$<TARGET_FILE:staircase-cli>")
target_link_libraries(analyse_command_tests PRIVATE staircase_test_support GTest::gtest_main)
add_dependencies(analyse_command_tests staircase-cli)
gtest_discover_tests(analyse_command_tests PROPERTIES LABELS quick)

add_executable(analyse_table_tests ${CMAKE_CURRENT_LIST_DIR}/analyse_table_test.cpp)
target_compile_definitions(analyse_table_tests PRIVATE
  STAIRCASE_CLI="$<TARGET_FILE:staircase-cli>"
  STAIRCASE_FULL_TABLE_DIR="${CMAKE_BINARY_DIR}/full-table")
target_link_libraries(analyse_table_tests PRIVATE staircase_moves staircase_test_support GTest::gtest_main)
target_include_directories(analyse_table_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/model)
add_dependencies(analyse_table_tests staircase-cli)
# One of them verifies a whole table on every core.
gtest_discover_tests(analyse_table_tests
  PROPERTIES LABELS slow TIMEOUT 1800 FIXTURES_REQUIRED full_table PROCESSORS ${STAIRCASE_CORES})
