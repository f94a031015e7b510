# One frame of the play field while dragging one piece, a 50-piece selection and a 200-piece
# group, at 1920 x 1080 and 3840 x 2160, beside a plain copy of one full frame.
jigsaw_add_bench(playfield_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/playfield/PlayField.bench.cpp
            ${CMAKE_CURRENT_LIST_DIR}/engine/BenchPicture.cpp
    LIBS jigsaw_engine jigsaw_graphics)
target_include_directories(playfield_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/engine)
