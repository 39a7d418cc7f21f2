# The build: the one-thread baseline build on a sample (for bench/build_benchmark.sh, which
# also times the real staircase-cli build) and the fast path's kernels.
add_executable(baseline_build_sample ${CMAKE_CURRENT_LIST_DIR}/baseline_build_sample.cpp)
target_link_libraries(baseline_build_sample PRIVATE staircase_search staircase_moves)

add_executable(build_kernels_bench ${CMAKE_CURRENT_LIST_DIR}/build_kernels_bench.cpp)
target_link_libraries(build_kernels_bench PRIVATE staircase_search staircase_moves benchmark::benchmark_main)

add_executable(build_passes ${CMAKE_CURRENT_LIST_DIR}/build_passes.cpp)
target_link_libraries(build_passes PRIVATE staircase_search staircase_moves)
