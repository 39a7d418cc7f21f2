# The window's start-up with the table and one press, on the offscreen platform.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
add_executable(window_bench ${CMAKE_CURRENT_LIST_DIR}/window_bench.cpp)
target_link_libraries(window_bench PRIVATE staircase_window Qt6::Test benchmark::benchmark)
target_compile_definitions(window_bench PRIVATE
  STAIRCASE_FULL_TABLE_DIR="${CMAKE_BINARY_DIR}/full-table")
