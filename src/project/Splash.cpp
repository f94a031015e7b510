/*
 * Keeps a splash picture as encoded JPEG bytes, converting to or from a bitmap only on request, so
 * loading and saving copy the bytes without encoding them again.
 */
#include "project/Splash.h"

#include "base/Sections.h"
#include "graphics/Jpeg.h"

namespace jigsaw {

void TSplash::AssignFromBitmap(const TBitmap32& bitmap) {
    FBytes = EncodeJpeg(bitmap);
}

void TSplash::AssignToBitmap(TBitmap32& bitmap) const {
    if (!Empty()) bitmap = DecodeJpeg(FBytes);
}

void TSplash::LoadFromStream(TMemoryStream& stream) {
    ReadRecordStream(stream, kEndTag, [&](uint32_t tag, uint32_t length, TMemoryStream& in) {
        if (tag != kImageTag) return false;
        // Nothing is cleared beforehand: a stream with no image record leaves the previous picture
        // in place, and a second image record replaces the first.
        FBytes = in.ReadBytes(length);
        return true;
    });
}

void TSplash::SaveToStream(TMemoryStream& stream) const {
    stream.WriteU32(kImageTag);
    stream.WriteBlock(FBytes);
    stream.WriteU32(kEndTag);
    stream.WriteU32(0);
}

}  // namespace jigsaw
