/*
 * Names section tags and handles the lengths that frame section payloads. For a fixed-size record,
 * ReadFixedRecord lifts the payload into a stream of its own, from which the fields are read;
 * ApplySkipCount then takes the count from that copy and moves the original stream. Writers pass
 * their computed payload sizes through SectionLength.
 */
#include "project/ProjectSections.h"

#include <algorithm>
#include <limits>

namespace jigsaw {

const char* SectionName(uint16_t tag) noexcept {
    switch (tag) {
// Each case returns the enumerator's spelling as a string literal, so the pointer stays valid for
// the life of the program.
#define JIGSAW_SECTION(name) \
    case name:               \
        return #name;
        JIGSAW_SECTION(psEnd)
        JIGSAW_SECTION(psPicture)
        JIGSAW_SECTION(psWave)
        JIGSAW_SECTION(psSoundEvent)
        JIGSAW_SECTION(psSavedGame)
        JIGSAW_SECTION(psPlaySettings)
        JIGSAW_SECTION(psOldMenu)
        JIGSAW_SECTION(psPictureOrder)
        JIGSAW_SECTION(psTimeTrial)
        JIGSAW_SECTION(psPreview)
        JIGSAW_SECTION(psPreviewEnd)
        JIGSAW_SECTION(psPresetRange)
        JIGSAW_SECTION(psPieceRange)
        JIGSAW_SECTION(psPresetCut)
        JIGSAW_SECTION(psWindow)
        JIGSAW_SECTION(psButton)
        JIGSAW_SECTION(psLegacySkinRect)
        JIGSAW_SECTION(psAboutPicture)
        JIGSAW_SECTION(psBackgroundDefault)
        JIGSAW_SECTION(psSkin)
        JIGSAW_SECTION(psTitle)
        JIGSAW_SECTION(psIcon)
        JIGSAW_SECTION(psSoundSettings)
        JIGSAW_SECTION(psBackgroundStyle)
        JIGSAW_SECTION(psActionGroup)
        JIGSAW_SECTION(psMenuTreeOld)
        JIGSAW_SECTION(psClockDisplay)
        JIGSAW_SECTION(psSelection)
        JIGSAW_SECTION(psPieceShapes)
        JIGSAW_SECTION(psUseShapes)
        JIGSAW_SECTION(psPieceOptions)
        JIGSAW_SECTION(psBanner)
        JIGSAW_SECTION(psBannerContainer)
        JIGSAW_SECTION(psMenuTree)
        JIGSAW_SECTION(psSoundFormats)
        JIGSAW_SECTION(psSplash)
#undef JIGSAW_SECTION
    }
    return nullptr;
}

TMemoryStream ReadFixedRecord(TMemoryStream& stream, size_t size) {
    uint32_t length = stream.ReadU32();
    // For a record of 8 bytes, a stored length of 12 reads 8 and skips 4; a stored length of 5
    // reads 5, gains three zero bytes and skips none.
    size_t known = std::min<size_t>(length, size);
    std::vector<uint8_t> record = stream.ReadBytes(known);
    record.resize(size, 0);
    stream.Skip(length - known);
    return TMemoryStream(std::move(record));
}

void ApplySkipCount(TMemoryStream& record, TMemoryStream& stream) {
    stream.Skip(record.ReadU32());
}

uint32_t SectionLength(size_t size) {
    // A bare cast would wrap and store 0 for a size of 2^32.
    if (size > std::numeric_limits<uint32_t>::max()) throw EWriteError();
    return static_cast<uint32_t>(size);
}

}  // namespace jigsaw
