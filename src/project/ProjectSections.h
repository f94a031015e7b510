#pragma once

#include <cstddef>
#include <cstdint>

#include "base/MemoryStream.h"

namespace jigsaw {

// The section tags of a project stream. Tags 7851 to 7855, 7869 and 7872 belong to no section.
enum TProjectSection : uint16_t {
    psEnd = 7850,
    psPicture = 7856,
    psWave = 7857,
    psSoundEvent = 7858,
    psSavedGame = 7859,
    psPlaySettings = 7860,
    psOldMenu = 7861,
    psPictureOrder = 7862,
    psTimeTrial = 7863,
    psPreview = 7864,
    psPreviewEnd = 7865,
    psPresetRange = 7866,
    psPieceRange = 7867,
    psPresetCut = 7868,
    psWindow = 7870,
    psButton = 7871,
    psLegacySkinRect = 7873,
    psAboutPicture = 7874,
    psBackgroundDefault = 7875,
    psSkin = 7876,
    psTitle = 7877,
    psIcon = 7878,
    psSoundSettings = 7879,
    psBackgroundStyle = 7880,
    psActionGroup = 7881,
    psMenuTreeOld = 7882,
    psClockDisplay = 7883,
    psSelection = 7884,
    psPieceShapes = 7885,
    psUseShapes = 7886,
    psPieceOptions = 7887,
    psBanner = 7888,
    psBannerContainer = 7889,
    psMenuTree = 7890,
    psSoundFormats = 7891,
    psSplash = 7892,
};

// The name of a section tag ("psPicture"), or nullptr for a tag that belongs to no section.
[[nodiscard]] const char* SectionName(uint16_t tag) noexcept;

// Reads the length of a fixed-size record section and its payload as a record of exactly
// `size` bytes. A payload longer than the record has its known fields read and the rest passed
// over; a shorter one leaves the missing trailing fields 0. Either way the stream ends up after
// the payload, and the record's own skip count (read from the result) still applies.
[[nodiscard]] TMemoryStream ReadFixedRecord(TMemoryStream& stream, size_t size);

// Reads a u32 skip count from `record` and steps `stream` over that many bytes. With one stream
// for both it is the plain skip count of a section read field by field.
void ApplySkipCount(TMemoryStream& record, TMemoryStream& stream);

// A length read as the signed value the format stores: several readers treat a length of
// 2^31 or more as negative, "nothing follows".
[[nodiscard]] inline int32_t SignedLength(uint32_t length) noexcept {
    return static_cast<int32_t>(length);
}

// A byte count that must fit the format's u32 fields; raises EWriteError when it does not.
[[nodiscard]] uint32_t SectionLength(size_t size);

}  // namespace jigsaw
