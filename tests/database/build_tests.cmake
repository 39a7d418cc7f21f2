# Tests of the build: the bit-parallel successors against the move generator,
# the reports to an observer, and whole builds of the table.
add_library(successor_check STATIC ${CMAKE_CURRENT_LIST_DIR}/successor_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/placement_walk.cpp)
target_link_libraries(successor_check PUBLIC staircase_database)
# The comparison runs for every position a test walks.
if(STAIRCASE_SANITIZE AND CMAKE_BUILD_TYPE STREQUAL "Debug")
  target_compile_options(successor_check PRIVATE -O1)
endif()

add_executable(bitboard_tests ${CMAKE_CURRENT_LIST_DIR}/bitboard_test.cpp)
target_link_libraries(bitboard_tests PRIVATE successor_check GTest::gtest_main)
gtest_discover_tests(bitboard_tests PROPERTIES LABELS quick)

# Every placement walked once, on all cores: the index both ways, the ranking
# and the successors against the move generator, and the generator's totals.
# It takes every core, so it runs alone; quick tests walk slices.
add_executable(every_placement_tests ${CMAKE_CURRENT_LIST_DIR}/every_placement_test.cpp)
target_include_directories(every_placement_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/model)
target_link_libraries(every_placement_tests PRIVATE successor_check GTest::gtest_main)
gtest_discover_tests(every_placement_tests TEST_FILTER -*Slow* PROPERTIES LABELS quick)
add_test(NAME every_placement COMMAND every_placement_tests --gtest_filter=*Slow*)
set_tests_properties(every_placement PROPERTIES LABELS slow PROCESSORS ${STAIRCASE_CORES} TIMEOUT 3600)

# The build's successor finders, portable and vector, against each other.
add_executable(successor_batch_tests ${CMAKE_CURRENT_LIST_DIR}/successor_batch_test.cpp)
target_link_libraries(successor_batch_tests PRIVATE staircase_database GTest::gtest_main)
gtest_discover_tests(successor_batch_tests PROPERTIES LABELS quick)

# The table's signature (greatest distance, layer sizes, SHA-256 of the file),
# which the quick tests pin the search's first passes to and the build's
# whole-table test checks in full.
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
add_library(table_signature STATIC ${CMAKE_CURRENT_LIST_DIR}/table_signature.cpp)
target_link_libraries(table_signature PUBLIC staircase_model OpenSSL::Crypto)
add_executable(search_signature_tests ${CMAKE_CURRENT_LIST_DIR}/search_signature_test.cpp)
target_link_libraries(search_signature_tests PRIVATE staircase_database table_signature GTest::gtest_main)
# One CTest entry, so that its tests share one search.
add_test(NAME search_signature_tests COMMAND search_signature_tests)
set_tests_properties(search_signature_tests PROPERTIES LABELS quick)

add_executable(build_tests ${CMAKE_CURRENT_LIST_DIR}/build_test.cpp)
target_link_libraries(build_tests PRIVATE staircase_database staircase_test_support GTest::gtest_main)
gtest_discover_tests(build_tests PROPERTIES LABELS quick)

# The whole table, built once into full-table/ of the build directory: other
# slow tests read it there with FIXTURES_REQUIRED full_table.
set(STAIRCASE_FULL_TABLE_DIR ${CMAKE_BINARY_DIR}/full-table)
add_executable(full_table_tests ${CMAKE_CURRENT_LIST_DIR}/full_table_test.cpp)
target_compile_definitions(full_table_tests PRIVATE FULL_TABLE_DIR="${STAIRCASE_FULL_TABLE_DIR}")
target_link_libraries(full_table_tests PRIVATE staircase_database table_signature staircase_test_support
  GTest::gtest_main)
add_test(NAME build_full_table COMMAND full_table_tests --gtest_filter=FullTable.*)
set_tests_properties(build_full_table PROPERTIES LABELS slow FIXTURES_SETUP full_table
  PROCESSORS ${STAIRCASE_CORES} TIMEOUT 900)
# The built table checked by the tool's own verify, on every position: each
# one more than its best successor, the goal alone at 0.
add_test(NAME verify_full_table COMMAND staircase-cli verify --data ${STAIRCASE_FULL_TABLE_DIR})
set_tests_properties(verify_full_table PROPERTIES LABELS slow FIXTURES_REQUIRED full_table
  PROCESSORS ${STAIRCASE_CORES} TIMEOUT 900)
# The search with the portable successor finders against that table.
add_test(NAME portable_full_table COMMAND full_table_tests --gtest_filter=PortableFinders.*)
set_tests_properties(portable_full_table PROPERTIES LABELS slow FIXTURES_REQUIRED full_table
  PROCESSORS ${STAIRCASE_CORES} TIMEOUT 900)
# A sample of that table passes the table check; a raised layer fails it.
add_test(NAME check_full_table_sample COMMAND full_table_tests --gtest_filter=SampledCheck.*)
set_tests_properties(check_full_table_sample PROPERTIES LABELS slow FIXTURES_REQUIRED full_table
  PROCESSORS ${STAIRCASE_CORES} TIMEOUT 300)
add_test(NAME build_failing_save COMMAND full_table_tests --gtest_filter=FailingSave.*)
set_tests_properties(build_failing_save PROPERTIES LABELS slow PROCESSORS ${STAIRCASE_CORES} TIMEOUT 900)
