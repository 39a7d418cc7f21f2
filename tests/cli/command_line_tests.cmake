# Every subcommand's command line: help, option forms, input from standard
# input, JSON Lines, failing output.
add_executable(command_line_tests ${CMAKE_CURRENT_LIST_DIR}/command_line_test.cpp)
target_compile_definitions(command_line_tests PRIVATE
  STAIRCASE_CLI="$<TARGET_FILE:staircase-cli>" STAIRCASE_VERSION="${PROJECT_VERSION}")
target_link_libraries(command_line_tests PRIVATE nlohmann_json::nlohmann_json staircase_test_support
  GTest::gtest_main)
add_dependencies(command_line_tests staircase-cli)
gtest_discover_tests(command_line_tests PROPERTIES LABELS quick)

# analyse, solve, random and stats on the complete table (slow).
add_executable(table_commands_tests ${CMAKE_CURRENT_LIST_DIR}/table_commands_test.cpp)
target_compile_definitions(table_commands_tests PRIVATE
  STAIRCASE_CLI="$<TARGET_FILE:staircase-cli>"
  STAIRCASE_FULL_TABLE_DIR="${CMAKE_BINARY_DIR}/full-table")
target_link_libraries(table_commands_tests PRIVATE nlohmann_json::nlohmann_json GTest::gtest_main)
add_dependencies(table_commands_tests staircase-cli)
gtest_discover_tests(table_commands_tests
  PROPERTIES LABELS slow TIMEOUT 1800 FIXTURES_REQUIRED full_table)
