# Cutting a picture into pieces, and decoding piece sprites.
jigsaw_add_bench(engine_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine/CreatePieces.bench.cpp
            ${CMAKE_CURRENT_LIST_DIR}/engine/RLE.bench.cpp
            ${CMAKE_CURRENT_LIST_DIR}/engine/BenchPicture.cpp
    LIBS jigsaw_engine jigsaw_graphics)
target_include_directories(engine_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/engine)
