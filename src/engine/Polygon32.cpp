/*
 * Derives one 16.16 unit normal for each vertex of every contour, replacing whatever Normals held.
 */
#include "engine/Polygon32.h"

#include <cmath>

#include "base/Numbers.h"

namespace jigsaw {

void TPolygon32::BuildNormals() {
    Normals.assign(Points.size(), TContour{});
    for (size_t c = 0; c < Points.size(); ++c) {
        const TContour& contour = Points[c];
        TContour& normals = Normals[c];
        normals.resize(contour.size());
        // Starting afresh here keeps a zero-length first edge from inheriting the previous
        // contour's direction.
        double dx = 0.0;
        double dy = 0.0;
        for (size_t k = 0; k < contour.size(); ++k) {
            const TFixedPoint& a = contour[k];
            const TFixedPoint& b = contour[k + 1 == contour.size() ? 0 : k + 1];
            const double ex = static_cast<double>(b.X) - a.X;
            const double ey = static_cast<double>(b.Y) - a.Y;
            const double length = std::hypot(ex, ey);
            if (length > 0.0) {
                dx = ex / length;
                dy = ey / length;
            }
            // An edge running right has direction (1, 0) and gets the normal (0, -65536), pointing
            // up the screen.
            normals[k] = {Round(dy * FixedOne), Round(-dx * FixedOne)};
        }
    }
}

}  // namespace jigsaw
