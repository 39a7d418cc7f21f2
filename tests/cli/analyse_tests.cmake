# The analyse, solve and verify subcommands run as the built tool: input and
# table errors (quick), and answers from the complete table (slow).
add_cli_test_program(analyse_command_tests ${CMAKE_CURRENT_LIST_DIR}/analyse_command_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/table_file_command_test.cpp)
gtest_discover_tests(analyse_command_tests PROPERTIES LABELS quick)

add_cli_test_program(analyse_table_tests ${CMAKE_CURRENT_LIST_DIR}/analyse_table_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grade_table_test.cpp)
target_compile_definitions(analyse_table_tests PRIVATE STAIRCASE_FULL_TABLE_DIR="${CMAKE_BINARY_DIR}/full-table")
target_link_libraries(analyse_table_tests PRIVATE staircase_moves staircase_study nlohmann_json::nlohmann_json)
target_include_directories(analyse_table_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/model)
# One of them verifies a whole table on every core.
gtest_discover_tests(analyse_table_tests
  PROPERTIES LABELS slow TIMEOUT 1800 FIXTURES_REQUIRED full_table PROCESSORS ${STAIRCASE_CORES})

# The batch answers byte for byte against answers kept for a fixed sample (slow).
add_test(NAME cli_batch_answers_slow
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/answers_test.sh $<TARGET_FILE:staircase-cli> ${CMAKE_BINARY_DIR}/full-table)
set_tests_properties(cli_batch_answers_slow PROPERTIES LABELS slow FIXTURES_REQUIRED full_table TIMEOUT 300)
