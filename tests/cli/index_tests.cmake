# The index, position and moves subcommands run as the built tool.
add_cli_test_program(index_command_tests ${CMAKE_CURRENT_LIST_DIR}/index_command_test.cpp)
gtest_discover_tests(index_command_tests PROPERTIES LABELS quick)
