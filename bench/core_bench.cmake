# The position index in both directions and one full move generation.
add_executable(core_bench ${CMAKE_CURRENT_LIST_DIR}/index_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/moves_bench.cpp)
target_link_libraries(core_bench PRIVATE staircase_moves staircase_model benchmark::benchmark_main)

# Creating the packed store and loading a complete data file into it.
add_executable(store_bench ${CMAKE_CURRENT_LIST_DIR}/store_bench.cpp)
target_link_libraries(store_bench PRIVATE staircase_analysis staircase_test_support benchmark::benchmark)

# The stages of analysing many positions, and solving them, on a real table.
add_executable(analysis_stages ${CMAKE_CURRENT_LIST_DIR}/analysis_stages.cpp)
target_link_libraries(analysis_stages PRIVATE staircase_analysis)
