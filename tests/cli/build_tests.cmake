# The build subcommand run as the built tool: its refusals, which come before
# any building. The whole build is tested in tests/database.
add_executable(build_command_tests ${CMAKE_CURRENT_LIST_DIR}/build_command_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/build_folder_command_test.cpp)
target_compile_definitions(build_command_tests PRIVATE STAIRCASE_CLI="$<TARGET_FILE:staircase-cli>")
target_link_libraries(build_command_tests PRIVATE staircase_database staircase_test_support GTest::gtest_main)
add_dependencies(build_command_tests staircase-cli)
gtest_discover_tests(build_command_tests TEST_FILTER -*Slow PROPERTIES LABELS quick)
# A whole build stopped during its save.
gtest_discover_tests(build_command_tests TEST_FILTER *Slow PROPERTIES LABELS slow TIMEOUT 600
  PROCESSORS ${STAIRCASE_CORES})
