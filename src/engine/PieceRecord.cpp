#include "engine/PieceRecord.h"

#include <algorithm>
#include <utility>

#include "engine/RLE.h"
#include "engine/SpriteHelpers.h"
#include "graphics/Bitmap32.h"
#include "graphics/ImageError.h"

namespace jigsaw {

void WritePieceState(TMemoryStream& stream, const TPieceState& s) {
    stream.WriteU8(s.EdgeLeft);
    stream.WriteU8(s.EdgeTop);
    stream.WriteU8(s.EdgeRight);
    stream.WriteU8(s.EdgeBottom);
    for (int32_t v : {s.X, s.Y, s.HomeX, s.HomeY, s.StartX, s.StartY, s.Width, s.Height})
        stream.WriteI32(v);
    stream.WriteU8(s.Rotation);
    stream.WriteU8(s.StartRotation);
    stream.WriteU8(s.Placed);
    stream.WriteU8(0);
}

TPieceState ReadPieceState(TMemoryStream& stream) {
    // Reading the whole record first makes a short record fail before anything is taken.
    uint8_t raw[kPieceStateSize];
    stream.ReadBytes(raw, sizeof raw);
    TMemoryStream r(raw, sizeof raw);
    TPieceState s;
    s.EdgeLeft = r.ReadU8();
    s.EdgeTop = r.ReadU8();
    s.EdgeRight = r.ReadU8();
    s.EdgeBottom = r.ReadU8();
    for (int32_t* v : {&s.X, &s.Y, &s.HomeX, &s.HomeY, &s.StartX, &s.StartY, &s.Width, &s.Height})
        *v = r.ReadI32();
    s.Rotation = r.ReadU8();
    s.StartRotation = r.ReadU8();
    s.Placed = r.ReadU8() != 0 ? 1 : 0;
    return s;
}

const TEncodedSprite& TPiece::SpriteFor(int q) const {
    static const TEncodedSprite kNone;
    if (q < 0 || q > 3 || FSprite.empty()) return kNone;
    if (q == FSpriteTurn) return FSprite;
    if (Width <= 0 || Height <= 0) return kNone;
    CheckBitmapSize(Width, Height);  // so that Width * Height words fit a bitmap
    // Scratch kept by the thread from piece to piece: a turn is made by the hundred when a
    // group or a solve turns many pieces at once.
    thread_local TBitmap32 held;
    thread_local TBitmap32 turned;
    const bool across = FSpriteTurn % 2 == 1;
    held.SetSize(across ? Height : Width, across ? Width : Height);
    const size_t words = static_cast<size_t>(Width) * static_cast<size_t>(Height);
    // Damaged data that falls short decodes as transparent, as drawing it would.
    const size_t written = TRLE::DecodeWords(FSprite.data(), FSprite.size(), held.Bits(), words);
    std::fill(held.Bits() + written, held.Bits() + words, TColor32{0});
    RotateQuarterTurns(held, turned, (q - FSpriteTurn) & 3);
    TRLE::EncodeWords(std::span<const uint32_t>(turned.Bits(), words), FSprite);
    FSpriteTurn = static_cast<uint8_t>(q);
    return FSprite;
}

void TPiece::SetSprite(int q, TEncodedSprite sprite) {
    FSprite = std::move(sprite);
    FSpriteTurn = static_cast<uint8_t>(q & 3);
}

void TPieces::SetSize(int rows, int cols) {
    // One bad dimension empties both, so 3 x 0 reports no rows either, and no negative number
    // reaches the size_t casts.
    if (rows <= 0 || cols <= 0) rows = cols = 0;
    FRows = rows;
    FCols = cols;
    // References and row spans taken earlier are invalid after this.
    FPieces.assign(static_cast<size_t>(rows) * static_cast<size_t>(cols), TPiece{});
}

}  // namespace jigsaw
