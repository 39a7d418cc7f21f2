# The build subcommand run as the built tool: its refusals, which come before
# any building. The whole build is tested in tests/search.
add_cli_test_program(build_command_tests ${CMAKE_CURRENT_LIST_DIR}/build_command_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/build_folder_command_test.cpp)
target_link_libraries(build_command_tests PRIVATE staircase_search)
gtest_discover_tests(build_command_tests TEST_FILTER -*Slow PROPERTIES LABELS quick)
# A whole build stopped during its save.
gtest_discover_tests(build_command_tests TEST_FILTER *Slow PROPERTIES LABELS slow TIMEOUT 600
  PROCESSORS ${STAIRCASE_CORES})
