# One frame of the play field while dragging one piece, a 50-piece selection and a 200-piece
# group, at 1920 x 1080 and 3840 x 2160, beside a plain copy of one full frame.
jigsaw_add_bench(playfield_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/playfield/PlayField.bench.cpp
            ${CMAKE_CURRENT_LIST_DIR}/engine/BenchPicture.cpp
    LIBS jigsaw_engine jigsaw_graphics)
target_include_directories(playfield_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/engine)

# The real player's CPU while a piece is held still and while it is dragged, on an X server
# (see the source for how to run it).
if(TARGET jigsaw AND TARGET jigsaw-project AND TARGET demo_assets)
    find_package(Qt6 REQUIRED COMPONENTS Gui)
    add_executable(playfield_cpu ${CMAKE_CURRENT_LIST_DIR}/playfield/DragCpu.cpp)
    target_link_libraries(playfield_cpu PRIVATE Qt6::Gui)
    target_compile_definitions(playfield_cpu PRIVATE
        JIGSAW_PLAYER="$<TARGET_FILE:jigsaw>"
        JIGSAW_PROJECT_TOOL="$<TARGET_FILE:jigsaw-project>"
        JIGSAW_DEMO_DIR="${CMAKE_BINARY_DIR}/demo")
    jigsaw_target_options(playfield_cpu)
    add_dependencies(playfield_cpu jigsaw jigsaw-project demo_assets)
endif()

# The play aids at 1920 x 1080: undo and redo of a 200-piece group drop, tidying up 4 466
# pieces, and the memory of a 500-step history of a 4 466-piece game.
jigsaw_add_bench(playaids_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/playfield/PlayAids.bench.cpp
            ${CMAKE_CURRENT_LIST_DIR}/engine/BenchPicture.cpp
    LIBS jigsaw_engine jigsaw_graphics)
target_include_directories(playaids_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/engine)

# The rules on 4 466- and 18 526-piece puzzles at 1920 x 1080: each gesture, a play aid, the
# counts, and the automatic solve run to its win.
jigsaw_add_bench(large_puzzle_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/playfield/LargePuzzle.bench.cpp
            ${CMAKE_CURRENT_LIST_DIR}/engine/BenchPicture.cpp
    LIBS jigsaw_engine jigsaw_graphics)
target_include_directories(large_puzzle_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/engine)

# Dragging one piece and a 200-piece group of a 4 466-piece game at 100 % and 400 %, and one
# piece of an 18 526-piece game at 800 %, through the player's own play area offscreen, with the
# memory at 100 %, at 400 % and back (see the source).
if(TARGET jigsaw_app)
    add_executable(zoomed_drag ${CMAKE_CURRENT_LIST_DIR}/playfield/ZoomedDrag.cpp
                               ${CMAKE_CURRENT_LIST_DIR}/engine/BenchPicture.cpp)
    target_link_libraries(zoomed_drag PRIVATE jigsaw_app)
    target_include_directories(zoomed_drag PRIVATE ${CMAKE_CURRENT_LIST_DIR}/engine)
    jigsaw_target_options(zoomed_drag)
endif()
