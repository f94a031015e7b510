#include "engine/PieceRecord.h"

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

void TPieces::SetSize(int rows, int cols) {
    if (rows <= 0 || cols <= 0) rows = cols = 0;
    FRows = rows;
    FCols = cols;
    FPieces.assign(static_cast<size_t>(rows) * static_cast<size_t>(cols), TPiece{});
}

}  // namespace jigsaw
