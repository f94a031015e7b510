#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/MemoryStream.h"

namespace jigsaw {

// The four edge codes of a piece, in the order they are stored everywhere: in the piece record,
// in saved games and in a project's stored shapes. A code names where the side's knob points:
// 0 flat (puzzle border); on a horizontal side 1 up and 2 down; on a vertical side 1 right and
// 2 left. So a shared side carries the same code on both pieces.
struct TPieceEdges {
    uint8_t EdgeLeft = 0;
    uint8_t EdgeTop = 0;
    uint8_t EdgeRight = 0;
    uint8_t EdgeBottom = 0;

    friend bool operator==(const TPieceEdges&, const TPieceEdges&) = default;
};

// Everything about a piece that outlives the pieces' sprites: what a saved game and a project's
// preset game store per piece.
struct TPieceState {
    uint8_t EdgeLeft = 0;
    uint8_t EdgeTop = 0;
    uint8_t EdgeRight = 0;
    uint8_t EdgeBottom = 0;
    int32_t X = 0;  // sprite's top-left corner on the play field
    int32_t Y = 0;
    int32_t HomeX = 0;  // top-left of the piece's box in the scaled picture
    int32_t HomeY = 0;
    int32_t StartX = 0;  // where the piece was first scattered; carried along only
    int32_t StartY = 0;
    int32_t Width = 0;  // sprite size in quarter turn 0
    int32_t Height = 0;
    uint8_t Rotation = 0;       // quarter turns clockwise, 0 to 3
    uint8_t StartRotation = 0;  // the first turn given; carried along only
    uint8_t Placed = 0;         // 1 once joined to a neighbour or solved; read with IsPlaced

    // Whether the piece is joined. Stored states are read as 0 or 1, but any other byte that
    // reaches a piece still counts as joined, the same way in every rule.
    [[nodiscard]] bool IsPlaced() const noexcept { return Placed != 0; }
    [[nodiscard]] TPieceEdges Edges() const { return {EdgeLeft, EdgeTop, EdgeRight, EdgeBottom}; }
    void SetEdges(const TPieceEdges& e) {
        EdgeLeft = e.EdgeLeft;
        EdgeTop = e.EdgeTop;
        EdgeRight = e.EdgeRight;
        EdgeBottom = e.EdgeBottom;
    }

    friend bool operator==(const TPieceState&, const TPieceState&) = default;
};

// Size of a piece state in its stored form: the 39 bytes of the fields, then one byte 0.
inline constexpr size_t kPieceStateSize = 40;

// The stored form, little-endian, field after field. Reading ignores the last byte and takes
// any Placed byte but 0 as 1, so that every reader of a state sees one of the two values.
void WritePieceState(TMemoryStream& stream, const TPieceState& state);
[[nodiscard]] TPieceState ReadPieceState(TMemoryStream& stream);

// One encoded sprite (TRLE words); empty where no sprite was made.
using TEncodedSprite = std::vector<uint32_t>;

// One jigsaw piece: its state, its sprite and whether it belongs to the user's selection.
// Copying a piece copies its sprite, so two holders never share it.
//
// A piece holds its encoded sprite in one quarter turn only, the one it lay in when it was cut.
// The sprite of another turn is made from it when it is first asked for (decoded, turned and
// encoded again, a few microseconds for a piece) and takes its place, so a puzzle holds one
// turn's worth of sprites rather than four. Turning is a plain permutation of the pixels and
// the codec is lossless, so the sprite made for a turn is word for word the one a cut in that
// turn would have made.
//
// The swap happens inside SpriteFor, which is const: every reader of a piece (drawing, halos,
// solves, saved games) holds it as const and asks only for the turn it lies in, and what it
// gets does not depend on which turn happened to be held before. The held sprite is therefore
// a cache, and the pieces of one puzzle must be read from one thread at a time: the play
// field's, or during a cut the one thread that cuts the piece.
struct TPiece : TPieceState {
    uint8_t Selected = 0;

    // The encoded sprite in quarter turn q (0 to 3), made from the held one when that lies in
    // another turn. Empty for a piece without a sprite and for a turn outside 0 ... 3. Valid
    // until the piece's sprite is next asked for in another turn or set.
    [[nodiscard]] const TEncodedSprite& SpriteFor(int q) const;
    // Gives the piece its sprite, encoded in quarter turn q with the piece's Width and Height
    // (turned for turns 1 and 3); an empty one leaves the piece without a sprite.
    void SetSprite(int q, TEncodedSprite sprite);
    // The sprite as held, and its turn.
    [[nodiscard]] const TEncodedSprite& HeldSprite() const noexcept { return FSprite; }
    [[nodiscard]] int HeldTurn() const noexcept { return FSpriteTurn; }
    [[nodiscard]] bool HasSprite() const noexcept { return !FSprite.empty(); }

    // Byte size of the encoded sprite of turn q (0 to 3); 0 where there is none.
    [[nodiscard]] int32_t SpriteSizes(int q) const {
        return static_cast<int32_t>(SpriteFor(q).size() * 4);
    }
    [[nodiscard]] const TPieceState& State() const { return *this; }
    void SetState(const TPieceState& state) { static_cast<TPieceState&>(*this) = state; }

  private:
    mutable TEncodedSprite FSprite;
    mutable uint8_t FSpriteTurn = 0;
};

// The pieces of a puzzle, [row][column]. Wherever pieces are enumerated or stored one after
// another the order is row-major, so piece number k lies in row k / Cols and column k % Cols.
class TPieces {
  public:
    TPieces() = default;
    TPieces(int rows, int cols) { SetSize(rows, cols); }

    // Replaces every piece with a default one; a non-positive size gives an empty grid.
    void SetSize(int rows, int cols);
    void Clear() { SetSize(0, 0); }

    [[nodiscard]] int Rows() const noexcept { return FRows; }
    [[nodiscard]] int Cols() const noexcept { return FCols; }
    [[nodiscard]] int Count() const noexcept { return FRows * FCols; }
    [[nodiscard]] bool Empty() const noexcept { return FPieces.empty(); }
    [[nodiscard]] bool Contains(int row, int col) const noexcept {
        return row >= 0 && row < FRows && col >= 0 && col < FCols;
    }

    // pieces[row][col]
    [[nodiscard]] std::span<TPiece> operator[](int row) {
        return {FPieces.data() + static_cast<size_t>(row) * static_cast<size_t>(FCols),
                static_cast<size_t>(FCols)};
    }
    [[nodiscard]] std::span<const TPiece> operator[](int row) const {
        return {FPieces.data() + static_cast<size_t>(row) * static_cast<size_t>(FCols),
                static_cast<size_t>(FCols)};
    }
    // Piece number k in row-major order.
    [[nodiscard]] TPiece& ByIndex(int k) { return FPieces[static_cast<size_t>(k)]; }
    [[nodiscard]] const TPiece& ByIndex(int k) const { return FPieces[static_cast<size_t>(k)]; }

    // Every piece in row-major order.
    [[nodiscard]] auto begin() { return FPieces.begin(); }
    [[nodiscard]] auto end() { return FPieces.end(); }
    [[nodiscard]] auto begin() const { return FPieces.begin(); }
    [[nodiscard]] auto end() const { return FPieces.end(); }

  private:
    int FRows = 0;
    int FCols = 0;
    std::vector<TPiece> FPieces;
};

}  // namespace jigsaw
