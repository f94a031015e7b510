#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/PieceRecord.h"
#include "engine/Polygon32.h"
#include "graphics/Bitmap32.h"

namespace jigsaw {

// The outlines of a puzzle's pieces, traced from the finished sprites, and the thin bevel
// drawn along them wherever a piece is shown: light on edges facing up and left, dark on edges
// facing down and right.
//
// One instance lives as long as the main window. Setting the grid size empties it; the sprite
// creator then traces every piece in the turn it lies in, and the play field draws bevels from
// it. Until the next grid size it keeps the previous puzzle's outlines.
//
// Like a piece's sprite (TPiece), each piece's outline is kept in one quarter turn only. When a
// piece is drawn in another turn, DrawPieceBevel traces that turn from the piece's sprite in it
// and keeps it in place of the old one. The outline of a turn is a function of the sprite in
// that turn alone, so this changes nothing a reader can tell; it is done inside the const
// drawing because every drawer holds the outlines as const, and so, like the pieces, the
// outlines must be drawn from one thread at a time (the cut writes each piece's outline from
// the one thread that cuts it, and nothing draws during a cut).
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

    // How many device pixels wide the bevel is: 1 on the board; a view enlarged n times draws
    // it n pixels wide, the outline drawn again inset along its normals, so a piece keeps the
    // relief it has at the board's size. Set before the outlines are traced (1 ... 16).
    [[nodiscard]] int BevelWidth() const noexcept { return FBevelWidth; }
    void SetBevelWidth(int width) noexcept;

    // Whether (row, col) lies in the grid the outlines were built for.
    [[nodiscard]] bool Contains(int row, int col) const noexcept {
        return row >= 0 && row < FRows && col >= 0 && col < FCols;
    }
    // The quarter turn the outline of piece (row, col) was traced in, -1 when it never was;
    // (row, col) must be inside the grid.
    [[nodiscard]] int TracedTurn(int row, int col) const { return FCells[Index(row, col)].Turn; }
    // The traced outline of piece (row, col) and its light values, in TracedTurn; empty when
    // never traced. (row, col) must be inside the grid.
    [[nodiscard]] const TPolygon32& Polygon(int row, int col) const {
        return FCells[Index(row, col)].Polygon;
    }
    [[nodiscard]] const TDots& Dots(int row, int col) const { return FCells[Index(row, col)].Dots; }

    // Traces the outline of a piece sprite in quarter turn q (transparent pixels exactly 0) as
    // the outline of piece (row, col), in place of the one it had, and rebuilds its normals and
    // its light values. Outside the grid or for a turn outside 0 ... 3 nothing happens.
    void TraceOutline(const TBitmap32& sprite, int col, int row, int q);

    // Draws the bevel of piece (row, col) onto target with its origin at (x, y), if its outline
    // was traced in turn q; otherwise, and for an outline of two vertices or fewer, nothing.
    void DrawBevel(TBitmap32& target, int x, int y, int row, int col, int q) const;
    // The same bevel drawn line by line, as DrawBevel does where its record cannot serve: the
    // reference the record is held to.
    void DrawBevelLines(TBitmap32& target, int x, int y, int row, int col, int q) const;
    // Draws the bevel of `piece`, piece (row, col), where it lies and in the turn it lies in.
    // An outline traced in another turn is first traced afresh in the piece's turn from its
    // sprite (see above); one never traced draws nothing.
    void DrawPieceBevel(TBitmap32& target, const TPiece& piece, int row, int col) const;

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
        TPolygon32 Polygon;
        TDots Dots;
        TStamp Stamp;
        int8_t Turn = -1;  // the quarter turn traced, -1 before any
    };

    // Calls edge(x1, y1, x2, y2, colour) for every line of the bevel of turn q with its origin
    // at (ox, oy) in fixed point, in drawing order: the outline, then for a wider bevel the
    // outline inset by 1, 2, ... pixels, lit by its smoothed direction; a line whose ends fall
    // outside fixed point is left out.
    template <typename TEdge>
    static void ForEachLine(const TCell& cell, int width, int64_t ox, int64_t oy, TEdge&& edge);
    static void BuildStamp(TCell& cell, int width);
    // Traces the sprite into the cell as its outline in turn q, with normals, light values and
    // the record.
    static void Trace(TCell& cell, const TBitmap32& sprite, int q, int width);

    void Rebuild();
    [[nodiscard]] size_t Index(int row, int col) const noexcept {
        return static_cast<size_t>(row) * static_cast<size_t>(FCols) + static_cast<size_t>(col);
    }

    int32_t FTotalPiecesX = 0;
    int32_t FTotalPiecesY = 0;
    int FBevelWidth = 1;
    int FRows = 0;  // the size the outlines were built with
    int FCols = 0;
    // Mutable for DrawPieceBevel's tracing of another turn, the one change a drawing makes.
    mutable std::vector<TCell> FCells;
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
