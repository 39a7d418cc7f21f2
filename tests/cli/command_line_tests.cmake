# Every subcommand's command line: help, option forms, input from standard
# input, JSON Lines, failing output.
add_cli_test_program(command_line_tests ${CMAKE_CURRENT_LIST_DIR}/command_line_test.cpp)
target_compile_definitions(command_line_tests PRIVATE STAIRCASE_VERSION="${PROJECT_VERSION}")
target_link_libraries(command_line_tests PRIVATE nlohmann_json::nlohmann_json)
gtest_discover_tests(command_line_tests PROPERTIES LABELS quick)

# analyse, solve, random and stats on the complete table (slow).
add_cli_test_program(table_commands_tests ${CMAKE_CURRENT_LIST_DIR}/table_commands_test.cpp)
target_compile_definitions(table_commands_tests PRIVATE STAIRCASE_FULL_TABLE_DIR="${CMAKE_BINARY_DIR}/full-table")
target_link_libraries(table_commands_tests PRIVATE nlohmann_json::nlohmann_json)
gtest_discover_tests(table_commands_tests
  PROPERTIES LABELS slow TIMEOUT 1800 FIXTURES_REQUIRED full_table)
