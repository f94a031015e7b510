#pragma once

#include <vector>

#include "graphics/Fixed.h"

namespace jigsaw {

// A closed polygon of 16.16 fixed-point vertices in one or more contours, with one unit normal
// per vertex. It is created with one empty contour, which the outline tracer fills.
struct TPolygon32 {
    using TContour = std::vector<TFixedPoint>;

    bool Closed = true;
    std::vector<TContour> Points{TContour{}};
    std::vector<TContour> Normals;

    // Rebuilds Normals: for vertex k, the direction to vertex k + 1 (the last vertex to vertex 0)
    // made unit length; an edge of zero length keeps the previous direction, (0, 0) at first.
    // The normal is (dy, -dx), which points out of an outline walked clockwise on the screen.
    void BuildNormals();
};

}  // namespace jigsaw
