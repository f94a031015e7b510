# The graphics layer: JPEG decoding (the floor piece cutting is compared with) and the
# drawing primitives a dragged frame is made of.
jigsaw_add_bench(graphics_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/graphics.cpp
    LIBS jigsaw_graphics)
