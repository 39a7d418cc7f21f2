# The index, position and moves subcommands run as the built tool.
add_executable(index_command_tests ${CMAKE_CURRENT_LIST_DIR}/index_command_test.cpp)
target_compile_definitions(index_command_tests PRIVATE STAIRCASE_CLI="$<TARGET_FILE:staircase-cli>")
target_link_libraries(index_command_tests PRIVATE GTest::gtest_main)
add_dependencies(index_command_tests staircase-cli)
gtest_discover_tests(index_command_tests PROPERTIES LABELS quick)
