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

# Every example of every command's help, run as it stands: without a table
# (quick), and with the table that the build's example makes (slow).
add_cli_test_program(help_examples_tests ${CMAKE_CURRENT_LIST_DIR}/help_examples_test.cpp)
gtest_discover_tests(help_examples_tests TEST_FILTER -*Slow PROPERTIES LABELS quick)
gtest_discover_tests(help_examples_tests TEST_FILTER *Slow PROPERTIES LABELS slow TIMEOUT 900
  PROCESSORS ${STAIRCASE_CORES})

# The bash completion that the build writes, under bash.
add_test(NAME bash_completion COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/completion_check.sh
  ${PROJECT_BINARY_DIR}/src/cli/staircase-cli.bash)
set_tests_properties(bash_completion PROPERTIES LABELS quick)

# The tool's own code in process: loading the table.
add_executable(command_io_tests ${CMAKE_CURRENT_LIST_DIR}/command_io_test.cpp)
target_link_libraries(command_io_tests PRIVATE staircase_cli_commands staircase_test_support GTest::gtest_main)
gtest_discover_tests(command_io_tests PROPERTIES LABELS quick)
