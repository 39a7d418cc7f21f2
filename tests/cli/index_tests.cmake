# The index, position and moves subcommands run as the built tool.
add_cli_test_program(index_command_tests ${CMAKE_CURRENT_LIST_DIR}/index_command_test.cpp)
gtest_discover_tests(index_command_tests PROPERTIES LABELS quick)
# --line-buffered with a coprocess, and --data on the commands without a table.
add_cli_test_program(line_buffered_tests ${CMAKE_CURRENT_LIST_DIR}/line_buffered_test.cpp)
gtest_discover_tests(line_buffered_tests PROPERTIES LABELS quick)
# The commands with --variant against a small variant built in the test.
add_cli_test_program(variant_commands_tests ${CMAKE_CURRENT_LIST_DIR}/variant_commands_test.cpp)
target_link_libraries(variant_commands_tests PRIVATE nlohmann_json::nlohmann_json)
gtest_discover_tests(variant_commands_tests PROPERTIES LABELS quick)
