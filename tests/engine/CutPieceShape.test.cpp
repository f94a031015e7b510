// The shape of cut pieces held against the exact outline: at every size factor of play and
// for every edge combination the picture shows inside a piece and nowhere outside it, and the
// pieces of an assembled picture leave no hole between them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "base/Numbers.h"
#include "base/Random.h"
#include "engine/JigsawSpriteCreator.h"
#include "engine/SpriteHelpers.h"
#include "engine/ViewSprites.h"
#include "engine/ZoomSteps.h"

namespace jigsaw {
namespace {

struct TPointD {
    double X;
    double Y;
};

// The exact outline of piece (row, col) in its bitmap: the four sides of its grid cell, each a
// knob template (its points rounded to pixels, as they are drawn) or the straight grid line,
// flattened finely into one closed path. The piece is what lies inside the path and inside the
// box; a flat side's grid line lies outside the box, so the box's edge is the piece's edge there.
class TExactShape {
  public:
    TExactShape(int row, int col, const TPieceEdges& e, const TGridMetrics& m) {
        const TPieceBox box = PieceRect(row, col, e, m);
        FWidth = box.Width();
        FHeight = box.Height();
        // The grid corner in the bitmap.
        const double ox = col * m.CellSize - m.TabSize - box.Left;
        const double oy = row * m.CellSize - m.TabSize - box.Top;
        const double cell = m.CellSize;
        Side(e.EdgeTop, KnobUpCurve, KnobDownCurve, ox, oy, m.Scale, {ox + cell, oy}, false);
        Side(e.EdgeRight, KnobRightCurve, KnobLeftCurve, ox + cell, oy, m.Scale,
             {ox + cell, oy + cell}, false);
        Side(e.EdgeBottom, KnobUpCurve, KnobDownCurve, ox, oy + cell, m.Scale, {ox, oy + cell},
             true);
        Side(e.EdgeLeft, KnobRightCurve, KnobLeftCurve, ox, oy, m.Scale, {ox, oy}, true);
        // A flat side is drawn on the box's edge across the whole cell, so where a knob meets
        // it the line can stick out a pixel or two beyond the curve: it is outline, and may show.
        const double right = FWidth - 1, bottom = FHeight - 1;
        if (e.EdgeTop == 0) FFlatLines.push_back({{ox, 0}, {ox + cell, 0}});
        if (e.EdgeBottom == 0) FFlatLines.push_back({{ox, bottom}, {ox + cell, bottom}});
        if (e.EdgeLeft == 0) FFlatLines.push_back({{0, oy}, {0, oy + cell}});
        if (e.EdgeRight == 0) FFlatLines.push_back({{right, oy}, {right, oy + cell}});
    }

    [[nodiscard]] int Width() const { return FWidth; }
    [[nodiscard]] int Height() const { return FHeight; }

    // Sorts every pixel of the box: +1 where its centre lies inside the piece farther than
    // `margin` from the path, -1 where it lies as far outside, 0 near the path, where
    // rasterisers may differ.
    [[nodiscard]] std::vector<int8_t> Classify(double margin) const {
        const size_t w = size_t(FWidth), h = size_t(FHeight);
        std::vector<int8_t> where(w * h, -1);
        std::vector<double> crossings;
        for (size_t y = 0; y < h; ++y) {
            const double py = double(y);
            crossings.clear();
            for (size_t i = 0, j = FPath.size() - 1; i < FPath.size(); j = i++) {
                const TPointD& a = FPath[j];
                const TPointD& b = FPath[i];
                if ((a.Y > py) != (b.Y > py))
                    crossings.push_back(a.X + (py - a.Y) * (b.X - a.X) / (b.Y - a.Y));
            }
            std::sort(crossings.begin(), crossings.end());
            for (size_t k = 0; k + 1 < crossings.size(); k += 2)
                for (size_t x = 0; x < w; ++x)
                    if (double(x) > crossings[k] && double(x) < crossings[k + 1])
                        where[y * w + x] = 1;
        }
        auto near = [&](const TPointD& a, const TPointD& b, double margin) {
            const int reach = int(std::ceil(margin));
            const double dx = b.X - a.X, dy = b.Y - a.Y;
            const double len2 = dx * dx + dy * dy;
            const int x0 = int(std::floor(std::min(a.X, b.X))) - reach;
            const int x1 = int(std::ceil(std::max(a.X, b.X))) + reach;
            const int y0 = int(std::floor(std::min(a.Y, b.Y))) - reach;
            const int y1 = int(std::ceil(std::max(a.Y, b.Y))) + reach;
            for (int y = std::max(y0, 0); y <= std::min(y1, FHeight - 1); ++y)
                for (int x = std::max(x0, 0); x <= std::min(x1, FWidth - 1); ++x) {
                    const double t =
                        len2 == 0 ? 0
                                  : std::clamp(((x - a.X) * dx + (y - a.Y) * dy) / len2, 0.0, 1.0);
                    if (std::hypot(a.X + t * dx - x, a.Y + t * dy - y) <= margin)
                        where[size_t(y) * w + size_t(x)] = 0;
                }
        };
        for (size_t i = 0, j = FPath.size() - 1; i < FPath.size(); j = i++)
            near(FPath[j], FPath[i], margin);
        for (const auto& [a, b] : FFlatLines) near(a, b, 0.5);
        return where;
    }

  private:
    void Side(uint8_t code, const TKnobCurve& one, const TKnobCurve& two, double x0, double y0,
              double scale, TPointD end, bool reversed) {
        std::vector<TPointD> side;
        if (code == 0) {
            side = {{x0, y0}, end};
            if (reversed) std::swap(side.front(), side.back());
        } else {
            const TKnobCurve& knob = code == 1 ? one : two;
            std::array<TPointD, 10> p;
            for (size_t i = 0; i < 10; ++i)
                p[i] = {double(Round(x0 + scale * knob[i].X)),
                        double(Round(y0 + scale * knob[i].Y))};
            for (size_t s = 0; s < 3; ++s)
                for (int k = 0; k <= 64; ++k) {
                    const double t = k / 64.0, u = 1 - t;
                    const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t,
                                 b3 = t * t * t;
                    const TPointD* q = &p[3 * s];
                    side.push_back({b0 * q[0].X + b1 * q[1].X + b2 * q[2].X + b3 * q[3].X,
                                    b0 * q[0].Y + b1 * q[1].Y + b2 * q[2].Y + b3 * q[3].Y});
                }
            if (reversed) std::reverse(side.begin(), side.end());
        }
        FPath.insert(FPath.end(), side.begin(), side.end());
    }

    int FWidth = 0;
    int FHeight = 0;
    std::vector<TPointD> FPath;
    std::vector<std::pair<TPointD, TPointD>> FFlatLines;
};

// Every quarter step of the size factor up to 10.
std::vector<float> ScalesOfPlay() {
    std::vector<float> scales;
    for (int quarter = 1; quarter <= 40; ++quarter) scales.push_back(0.25f * float(quarter));
    return scales;
}

std::string Name(float scale, const TPieceEdges& e) {
    std::ostringstream s;
    s << "scale " << scale << " edges " << int(e.EdgeLeft) << int(e.EdgeTop) << int(e.EdgeRight)
      << int(e.EdgeBottom);
    return s.str();
}

TEST(CutPieceShape, EveryEdgeCombinationShowsThePictureInsideAndNothingOutside) {
    for (float scale : ScalesOfPlay()) {
        TGridMetrics m = MetricsForScale(scale);
        m.Cols = m.Rows = 5;
        TBitmap32 picture(m.PictureWidth(), m.PictureHeight());
        picture.Clear(0xFF3080C0);
        for (int code = 0; code < 81; ++code) {
            const TPieceEdges e{uint8_t(code % 3), uint8_t(code / 3 % 3), uint8_t(code / 9 % 3),
                                uint8_t(code / 27)};
            TBitmap32 cut;
            CutPieceBitmap(picture, 2, 2, e, m, cut);
            const TExactShape shape(2, 2, e, m);
            ASSERT_EQ(cut.Width(), shape.Width());
            ASSERT_EQ(cut.Height(), shape.Height());
            const std::vector<int8_t> where = shape.Classify(1.5);
            int wrong = 0;
            for (size_t i = 0; i < where.size(); ++i) {
                const bool shows = (cut.Bits()[i] & 0x00FFFFFF) != 0;
                wrong += (where[i] > 0 && !shows) || (where[i] < 0 && shows);
            }
            EXPECT_EQ(wrong, 0) << Name(scale, e);
        }
    }
}

// The pieces cut again for a zoomed view keep their shape: the grid's cell, tab and knob curves
// are scaled alike, so the outline closes and nothing beyond it shows. Small size factors
// (cells of a few pixels, as in puzzles of thousands of pieces) at every zoom step, and the
// pixel ratios 1.5 and 2 on top. Cells under 8 pixels are the model's own sizes, tested above.
TEST(CutPieceShape, AViewsCutAtEveryZoomShowsThePictureInsideAndNothingOutside) {
    for (float scale : {0.3f, 0.5f, 0.67f, 0.8f, 1.0f, 1.5f}) {
        TGridMetrics model = MetricsForScale(scale);
        model.Cols = model.Rows = 5;
        for (double ratio : {1.0, 1.5, 2.0})
            for (double zoom : kZoomSteps) {
                const int cell = int(std::lround(model.CellSize * zoom * ratio));
                if (cell == model.CellSize || cell < 8) continue;
                const TGridMetrics m = ViewMetrics(model, cell);
                TBitmap32 picture(m.PictureWidth(), m.PictureHeight());
                picture.Clear(0xFF3080C0);
                for (int code = 0; code < 81; code += 4) {
                    const TPieceEdges e{uint8_t(code % 3), uint8_t(code / 3 % 3),
                                        uint8_t(code / 9 % 3), uint8_t(code / 27)};
                    TBitmap32 cut;
                    CutPieceBitmap(picture, 2, 2, e, m, cut);
                    const TExactShape shape(2, 2, e, m);
                    ASSERT_EQ(cut.Width(), shape.Width());
                    ASSERT_EQ(cut.Height(), shape.Height());
                    const std::vector<int8_t> where = shape.Classify(1.5);
                    int wrong = 0;
                    for (size_t i = 0; i < where.size(); ++i) {
                        const bool shows = (cut.Bits()[i] & 0x00FFFFFF) != 0;
                        wrong += (where[i] > 0 && !shows) || (where[i] < 0 && shows);
                    }
                    EXPECT_EQ(wrong, 0) << Name(scale, e) << " cell " << cell;
                }
            }
    }
}

// A restored game of a 5 x 4 grid with the given edges draws nothing at random.
TJigsawPieceData Grid(const TBitmap32& picture, uint64_t seed) {
    TJigsawPieceData file;
    file.PiecesX = 5;
    file.PiecesY = 4;
    file.Bitmap = picture;
    TPieces edges(4, 5);
    RandSeed(seed);
    AssignEdges(edges);
    for (const TPiece& p : edges) file.ArrayData.push_back(p.State());
    return file;
}

TEST(CutPieceShape, AssembledPiecesCoverThePictureWithoutAHoleInEveryTurn) {
    TBitmap32 picture(200, 160);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 200; ++x) picture.SetPixel(x, y, Color32(uint8_t(x), uint8_t(y), 90));
    for (float scale : ScalesOfPlay()) {
        const TJigsawPieceData file = Grid(picture, uint64_t(scale * 4));
        TJigsawSpriteCreator creator(file);
        creator.SetScale(scale);
        creator.CreatePieces();
        const int w = creator.ScaledPicture().Width(), h = creator.ScaledPicture().Height();
        std::vector<uint8_t> cover(size_t(w) * size_t(h), 0);
        for (int r = 0; r < creator.Rows(); ++r)
            for (int c = 0; c < creator.Cols(); ++c) {
                const TPiece& piece = creator.Pieces()[r][size_t(c)];
                TPiece turned = piece;
                TBitmap32 sprite;
                ASSERT_TRUE(DecodeSprite(turned, sprite));
                for (int q = 1; q < 4; ++q) {
                    turned.Rotation = uint8_t(q);
                    TBitmap32 decoded, expected;
                    ASSERT_TRUE(DecodeSprite(turned, decoded));
                    RotateQuarterTurns(sprite, expected, q);
                    EXPECT_TRUE(decoded.SamePixels(expected)) << Name(scale, piece.Edges());
                }
                for (int y = 0; y < sprite.Height(); ++y)
                    for (int x = 0; x < sprite.Width(); ++x) {
                        const int px = piece.HomeX + x, py = piece.HomeY + y;
                        if (sprite.Pixel(x, y) != 0 && px >= 0 && py >= 0 && px < w && py < h)
                            cover[size_t(py) * size_t(w) + size_t(px)] = 1;
                    }
            }
        EXPECT_EQ(std::count(cover.begin(), cover.end(), 0), 0) << "scale " << scale;
    }
}

}  // namespace
}  // namespace jigsaw
