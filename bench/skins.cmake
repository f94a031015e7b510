# A skin's window shape: the region made from its picture, as each skin change makes it.
jigsaw_add_bench(skins_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/Skins.bench.cpp
    LIBS jigsaw_graphics)
