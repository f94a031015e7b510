# Loading and saving a project of the size a real one has, beside inflating its body alone.
jigsaw_add_bench(project_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/project/ProjectLoad.bench.cpp
    LIBS jigsaw_project)
