# The build of the distance table: the bit-parallel position representation,
# the layered search over bitmaps, and the build with its reports to an
# observer.
target_sources(staircase_database PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/build.h
  ${CMAKE_CURRENT_LIST_DIR}/bitboard.h
  ${CMAKE_CURRENT_LIST_DIR}/layered_search.h
  ${CMAKE_CURRENT_LIST_DIR}/layered_search.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chain_flood.h
  ${CMAKE_CURRENT_LIST_DIR}/successor_index.h
  ${CMAKE_CURRENT_LIST_DIR}/successor_batch.h
  ${CMAKE_CURRENT_LIST_DIR}/successor_batch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/build.cpp)

# The AVX-512 successor finders: this one file switches the processor
# features on for its own functions, which are only called after a run-time
# check of the processor.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_sources(staircase_database PRIVATE ${CMAKE_CURRENT_LIST_DIR}/successor_batch_avx512.cpp)
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/successor_batch_avx512.cpp PROPERTIES
    COMPILE_OPTIONS "-Wno-uninitialized;-Wno-maybe-uninitialized")
  target_compile_definitions(staircase_database PRIVATE STAIRCASE_VECTOR_SUCCESSORS)
endif()
