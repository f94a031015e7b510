# The real player from its exec to its first frame with pieces, on a private Xvfb.
if(TARGET jigsaw)
    jigsaw_add_bench(launch_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/app/Launch.bench.cpp
        LIBS jigsaw_project jigsaw_engine jigsaw_graphics)
    target_compile_definitions(launch_bench PRIVATE JIGSAW_PLAYER="$<TARGET_FILE:jigsaw>")
    add_dependencies(launch_bench jigsaw)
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
