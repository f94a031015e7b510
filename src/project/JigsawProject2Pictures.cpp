// The places where the container looks at its pictures: the preview thumbnail, the stored
// piece shapes made after a load, and the saved-game slot and precomputed cuts made before a
// save.

#include "project/JigsawProject2.h"
#include "project/ProjectSections.h"

namespace jigsaw {

void TJigsawProject2::DecodePreview(const std::vector<uint8_t>& bitmapFile) {
    // FIXME: decode the Windows bitmap file once the graphics layer reads them.
    if (bitmapFile.empty()) Preview = TBitmap32();
}

void TJigsawProject2::MakePreview(TMemoryStream& out) {
    std::vector<uint8_t> thumbnail;  // FIXME: encode Preview as a Windows bitmap file.
    uint32_t previewLength = SectionLength(16 + thumbnail.size()) + 6 + 6;
    out.WriteU16(0xDEAD);
    out.WriteU16(0);
    out.WriteU32(previewLength);
    out.WriteSectionHeader(psPreview, SectionLength(16 + thumbnail.size()));
    out.WriteI32(PreviewPiecesX);
    out.WriteI32(PreviewPiecesY);
    out.WriteBlock(thumbnail);
    out.WriteU32(0);
    out.WriteSectionHeader(psPreviewEnd, 0);
}

void TJigsawProject2::GenerateMissingShapes() {}
void TJigsawProject2::MakeSavedGame() {}
void TJigsawProject2::MakePresetCuts() {}

}  // namespace jigsaw
