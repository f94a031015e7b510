#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/MemoryStream.h"
#include "engine/BoardCodes.h"
#include "engine/PieceRecord.h"

namespace jigsaw {

// A picture or a sound of the project: an identifier, a display name and the bytes of the file.
//
// Section form (psPicture, psWave): the length holds n, the file's size only; then u32 ID,
// counted string Name, the n bytes, skip count. A length of 2^31 or more (negative in the
// format's signed reading) is followed by nothing and gives an empty record. A length of 0 is
// followed by the whole payload, because that is what the writer emits for a record without
// data; so every record, empty or not, reads back as it was written.
struct TResourceData {
    uint32_t ID = 0;
    std::string Name;
    std::vector<uint8_t> Data;
    uint32_t Skip = 0;  // the skip count as read; written as 0

    // Reads from the section's length field on.
    void Read(TMemoryStream& stream);
    void Write(TMemoryStream& stream, uint16_t tag) const;
};

// A picture: a JPEG file. Its identifier gives its class (IsPuzzlePicture, IsBackgroundPicture).
struct TBMPData : TResourceData {};
// A sound file; its format is told by the project's sound formats, not by the file.
struct TWaveData : TResourceData {};

// At most 0xFFFF: a picture offered for play.
[[nodiscard]] constexpr bool IsPuzzlePicture(uint32_t id) noexcept {
    return id <= 0xFFFF;
}
// Low 16 bits zero: a board background. Identifier 0 is in both classes.
[[nodiscard]] constexpr bool IsBackgroundPicture(uint32_t id) noexcept {
    return (id & 0xFFFF) == 0;
}

// The sounds bound to one game event (psSoundEvent: the length is 4 x the number of sound
// identifiers; u32 event, the identifiers, skip count).
struct TSoundEventRec {
    uint32_t Event = 0;
    std::vector<uint32_t> Sounds;
    uint32_t Skip = 0;

    void Read(TMemoryStream& stream);
    void Write(TMemoryStream& stream) const;
};

// The piece-count range of one picture (psPieceRange, length 17). -1 means not set.
struct TPieceRangeRec {
    uint32_t PictureID = 0;
    int32_t MinPieces = 0;
    int32_t MaxPieces = 0;
    bool Precompute = false;  // saving stores a precomputed cut of the picture
    uint32_t Skip = 0;

    void Read(TMemoryStream& stream);
    void Write(TMemoryStream& stream) const;
};

// A stored shape word: the four edge codes of a piece from the least significant byte up.
[[nodiscard]] constexpr uint32_t ShapeWord(const TPieceEdges& e) noexcept {
    return uint32_t{e.EdgeLeft} | (uint32_t{e.EdgeTop} << 8) | (uint32_t{e.EdgeRight} << 16) |
           (uint32_t{e.EdgeBottom} << 24);
}
[[nodiscard]] constexpr TPieceEdges ShapeEdges(uint32_t word) noexcept {
    return {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8),
            static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 24)};
}

// The stored edge shapes of one puzzle picture, one word per piece in row-major order
// (psPieceShapes: u32 PictureID, u32 count, the words; no skip count).
struct TPieceShapesRec {
    uint32_t PictureID = 0;
    std::vector<uint32_t> Words;

    void Read(TMemoryStream& stream);
    void Write(TMemoryStream& stream) const;
};

// A precomputed cut of a picture: PiecesX x PiecesY piece states of 40 bytes, row by row
// (psPresetCut: length 16 + data size; u32 PictureID, i32 across, i32 down, the data, skip).
struct TPresetCutRec {
    uint32_t PictureID = 0;
    int32_t PiecesX = 0;
    int32_t PiecesY = 0;
    std::vector<uint8_t> Data;
    uint32_t Skip = 0;

    void Read(TMemoryStream& stream);
    void Write(TMemoryStream& stream) const;
};

// How the play field draws one background picture (psBackgroundStyle, length 16).
struct TBackgroundRec {
    uint32_t PictureID = 0;
    int32_t BackgroundStyle = bsTopLeft;  // a TBackgroundStyle, kept as stored
    int32_t Reserved = 0;
    uint32_t Skip = 0;

    void Read(TMemoryStream& stream);
    void Write(TMemoryStream& stream) const;
};

// The size factor with which the project cuts a picture of width x height: from the picture's
// range record when it has one (a count range, or one of the three classic difficulty ranges),
// else the default difficulty.
[[nodiscard]] float PieceSizeFactor(const TPieceRangeRec* range, uint8_t defaultDifficulty,
                                    int32_t width, int32_t height);

// Piece states as the stored 40-byte records, row by row.
[[nodiscard]] std::vector<uint8_t> StorePieceStates(const TPieces& pieces);

}  // namespace jigsaw
