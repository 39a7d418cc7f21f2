target_sources(staircase_database PRIVATE ${CMAKE_CURRENT_LIST_DIR}/distance_store.h)
