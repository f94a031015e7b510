# The real player from its exec to its first frame with pieces, on a private Xvfb, beside the
# floor: a bare Qt window that decodes the same picture and shows it.
if(TARGET jigsaw)
    find_package(Qt6 REQUIRED COMPONENTS Widgets)
    add_executable(bare_window ${CMAKE_CURRENT_LIST_DIR}/app/BareWindow.cpp)
    target_link_libraries(bare_window PRIVATE Qt6::Widgets)
    jigsaw_target_options(bare_window)
    jigsaw_add_bench(launch_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/app/Launch.bench.cpp
        LIBS jigsaw_project jigsaw_engine jigsaw_graphics)
    target_compile_definitions(launch_bench PRIVATE JIGSAW_PLAYER="$<TARGET_FILE:jigsaw>"
        JIGSAW_BARE_WINDOW="$<TARGET_FILE:bare_window>")
    add_dependencies(launch_bench jigsaw bare_window)
endif()

# Memory over 40 games in a row (automatic solve, next picture) in the main window, offscreen.
if(TARGET jigsaw_app AND TARGET demo_assets)
    jigsaw_add_bench(shell_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/app/GamesInARow.bench.cpp
        LIBS jigsaw_app)
    target_compile_definitions(shell_bench PRIVATE
        JIGSAW_DEMO_PROJECT="${CMAKE_BINARY_DIR}/demo/demo.prj")
    add_dependencies(shell_bench demo_assets)
endif()

# Painting the play area at a zoom, offscreen.
if(TARGET jigsaw_app)
    jigsaw_add_bench(zoom_paint_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/app/ZoomPaint.bench.cpp
        LIBS jigsaw_app)
endif()

# A zoom step of a real play field: the first scaled frame, the crisp one cut in the
# background, the GUI thread's longest call meanwhile, and the memory at 400 %.
if(TARGET jigsaw_app)
    jigsaw_add_bench(zoom_step_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/app/ZoomStep.bench.cpp
                ${CMAKE_CURRENT_LIST_DIR}/engine/BenchPicture.cpp
        LIBS jigsaw_app)
    target_include_directories(zoom_step_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/engine)
endif()
