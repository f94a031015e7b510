#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/Polygon32.h"
#include "graphics/Bitmap32.h"

namespace jigsaw {

// The outlines of a puzzle's pieces, traced once from the finished sprites, and the thin bevel
// drawn along them wherever a piece is shown: light on edges facing up and left, dark on edges
// facing down and right.
//
// One instance lives as long as the main window. Setting the grid size empties it; the sprite
// creator then traces every piece and turn, and the play field draws bevels from it. Until the
// next grid size it keeps the previous puzzle's outlines.
class TBevelPoly {
  public:
    // Light values of one outline, [contour][vertex]; only their sign is used.
    using TDots = std::vector<std::vector<int32_t>>;

    // Stored values without any effect here.
    int32_t PiecesX = 0;
    int32_t PiecesY = 0;

    [[nodiscard]] int32_t TotalPiecesX() const noexcept { return FTotalPiecesX; }
    [[nodiscard]] int32_t TotalPiecesY() const noexcept { return FTotalPiecesY; }
    // Store the size; once both are greater than 0 every outline is replaced by an empty one
    // for a grid of TotalPiecesY rows and TotalPiecesX columns.
    void SetTotalPiecesX(int32_t value);
    void SetTotalPiecesY(int32_t value);

    // Whether (row, col) lies in the grid the outlines were built for.
    [[nodiscard]] bool Contains(int row, int col) const noexcept {
        return row >= 0 && row < FRows && col >= 0 && col < FCols;
    }
    // The traced outline of piece (row, col) in quarter turn q; it must be inside the grid.
    [[nodiscard]] const TPolygon32& Polygon(int row, int col, int q) const {
        return FCells[Index(row, col)].Polygons[static_cast<size_t>(q)];
    }
    [[nodiscard]] const TDots& Dots(int row, int col, int q) const {
        return FCells[Index(row, col)].Dots[static_cast<size_t>(q)];
    }

    // Traces the outline of a piece sprite (transparent pixels exactly 0) into the polygon of
    // piece (row, col), turn q, rebuilds its normals and its light values. Outside the grid or
    // for a turn outside 0 ... 3 nothing happens.
    void TraceOutline(const TBitmap32& sprite, int col, int row, int q);
    // Traces the outlines of turns 0 ... turns - 1 of piece (row, col) from its unturned sprite
    // alone: each the outline TraceOutline gives for the sprite turned that many quarter turns,
    // with the sprite read once for all of them.
    void TraceTurns(const TBitmap32& sprite, int col, int row, int turns);

    // Draws the bevel of that outline onto target with its origin at (x, y). An outline never
    // traced (or of two vertices or fewer) draws nothing.
    void DrawBevel(TBitmap32& target, int x, int y, int row, int col, int q) const;
    // The same bevel drawn line by line, as DrawBevel does where its record cannot serve: the
    // reference the record is held to.
    void DrawBevelLines(TBitmap32& target, int x, int y, int row, int col, int q) const;

    // The light and dark colours of the bevel: white and black at opacity 111 of 255.
    static constexpr TColor32 kLight = 0x6FFFFFFF;
    static constexpr TColor32 kDark = 0x6F000000;

  private:
    // One blend of a bevel line, as made with the outline's origin at (0, 0).
    struct TBevelBlend {
        int16_t X;
        int16_t Y;
        uint8_t Weight;  // the share of the colour's opacity
        uint8_t Light;   // kLight, else kDark
    };
    // Every blend the lines of one outline make, in order. Lines moved by whole pixels blend
    // the same pixels moved as much, so a bevel is drawn by replaying these rather than walking
    // a hundred short lines again for every piece of every frame. The box of the vertices
    // tells when an origin far off would push a vertex out of fixed point; such a bevel is
    // drawn line by line, which leaves those lines out.
    struct TStamp {
        bool Valid = false;
        std::vector<TBevelBlend> Blends;
        int64_t MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
        TRect Pixels;  // the box of the blends' pixels
    };
    struct TCell {
        std::array<TPolygon32, 4> Polygons;
        std::array<TDots, 4> Dots;
        std::array<TStamp, 4> Stamps;
    };

    // Calls edge(x1, y1, x2, y2, colour) for every line of the bevel of turn q with its origin
    // at (ox, oy) in fixed point, in drawing order; a line whose ends fall outside fixed point
    // is left out.
    template <typename TEdge>
    static void ForEachLine(const TCell& cell, int q, int64_t ox, int64_t oy, TEdge&& edge);
    static void BuildStamp(TCell& cell, int q);
    // Normals, light values and the record of a freshly traced outline.
    static void FinishOutline(TCell& cell, int q);

    void Rebuild();
    [[nodiscard]] size_t Index(int row, int col) const noexcept {
        return static_cast<size_t>(row) * static_cast<size_t>(FCols) + static_cast<size_t>(col);
    }

    int32_t FTotalPiecesX = 0;
    int32_t FTotalPiecesY = 0;
    int FRows = 0;  // the size the outlines were built with
    int FCols = 0;
    std::vector<TCell> FCells;
};

// The light value of an edge whose outward normal is (nx, ny) in 16.16 fixed point: its dot
// product with the light direction (44, 252) / 256, between about -256 and 256. Edges facing
// up or left (run right or up) get negative values and are lit.
[[nodiscard]] constexpr int32_t LightValue(TFixed nx, TFixed ny) noexcept {
    return (nx * 44 / 256 + ny * 252 / 256) / 256;
}

// Walks the outline of a sprite into contour: one vertex per straight run of border pixels,
// the first being the topmost, leftmost one; a sprite with no visible pixel gives no vertex.
void TraceSpriteOutline(const TBitmap32& sprite, TPolygon32::TContour& contour);
// TraceSpriteOutline of the sprite turned by 0 ... turns - 1 quarter turns into contours[q],
// without turning it.
void TraceSpriteOutlines(const TBitmap32& sprite, int turns,
                         std::span<TPolygon32::TContour> contours);

}  // namespace jigsaw
