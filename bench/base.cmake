jigsaw_add_bench(base_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/base_bench.cpp LIBS jigsaw_base)
