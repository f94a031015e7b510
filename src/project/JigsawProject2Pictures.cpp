// The places where the container looks at its pictures: the preview thumbnail, the stored
// piece shapes made after a load, and the saved-game slot and precomputed cuts made before a
// save.

#include <algorithm>
#include <unordered_map>

#include "base/Numbers.h"
#include "base/Random.h"
#include "engine/JigsawSpriteCreator.h"
#include "engine/PieceGeometry.h"
#include "engine/SpriteHelpers.h"
#include "graphics/Bmp.h"
#include "graphics/Jpeg.h"
#include "project/ExecDataError.h"
#include "project/JigsawProject2.h"
#include "project/ProjectSections.h"

namespace jigsaw {
namespace {

// Thumbnails are made smaller than this on both sides.
constexpr int kThumbnailLimit = 64;

// A sprite creator scatters pieces over its play area less this margin on each axis.
constexpr int32_t kNoPlayArea = 0;
constexpr int32_t kPieceMargin = 50;
// The most edge words the shapes made at load may take together (32 MB).
constexpr size_t kMaxGeneratedShapeWords = size_t{8} << 20;

const TPieceRangeRec* FindRange(const std::vector<TPieceRangeRec>& ranges, uint32_t pictureID) {
    for (const auto& range : ranges)
        if (range.PictureID == pictureID) return &range;
    return nullptr;
}

// The scale of a cut made for storing: the default difficulty when the range is not set.
float StoredCutScale(int32_t minPieces, int32_t maxPieces, uint8_t defaultDifficulty, int32_t width,
                     int32_t height) {
    if (minPieces == -1 || maxPieces == -1) return defaultDifficulty;
    return FindScaleForPieceCount(minPieces, maxPieces, width, height).Scale;
}

// Cuts a picture as a new game over a play area of the picture's own size would, and answers
// the creator, which holds the grid and the pieces.
std::unique_ptr<TJigsawSpriteCreator> CutPicture(const TBMPData& picture, int32_t minPieces,
                                                 int32_t maxPieces, uint8_t defaultDifficulty) {
    TBitmap32 bitmap = DecodeJpeg(picture.Data);
    const int32_t width = bitmap.Width();
    const int32_t height = bitmap.Height();
    // The creator cuts the picture where it lies, and outlives this function: it keeps it.
    auto creator = TJigsawSpriteCreator::Create(std::move(bitmap));
    creator->PlayWidth = width;
    creator->PlayHeight = height;
    creator->SetScale(StoredCutScale(minPieces, maxPieces, defaultDifficulty, width, height));
    creator->CreatePieces();
    return creator;
}

}  // namespace

float PieceSizeFactor(const TPieceRangeRec* range, uint8_t defaultDifficulty, int32_t width,
                      int32_t height) {
    // The default code is a factor, held within the bounds every cut is held to.
    const float byDefault = defaultDifficulty > 0 ? BoundedScale(defaultDifficulty) : 0.0f;
    if (range == nullptr) return byDefault;
    const int32_t min = range->MinPieces;
    const int32_t max = range->MaxPieces;
    if (min > 1 && max > 1) return FindScaleForPieceCount(min, max, width, height).Scale;
    if (min == 0 && max == 50) return float(dcEasy);
    if (min == 51 && max == 100) return float(dcNormal);
    if (min > 100) return float(dcHard);
    return byDefault;
}

void TJigsawProject2::DecodePreview(const std::vector<uint8_t>& bitmapFile) {
    Preview = bitmapFile.empty() ? TBitmap32() : DecodeBmp(bitmapFile);
}

void TJigsawProject2::MakePreview() {
    auto first = std::find_if(Pictures.begin(), Pictures.end(),
                              [](const auto& p) { return IsPuzzlePicture(p.ID); });
    if (first != Pictures.end()) {
        TBitmap32 picture = DecodeJpeg(first->Data);
        const int w = picture.Width();
        const int h = picture.Height();
        double f = 1.0;
        if (w > kThumbnailLimit || h > kThumbnailLimit) {
            do {
                f *= 0.95;
            } while (Round(w * f) >= kThumbnailLimit || Round(h * f) >= kThumbnailLimit);
        }
        // A picture of extreme proportions keeps at least one pixel on its short side.
        ResizeBitmap(picture, Preview, std::max(Round(w * f), 1), std::max(Round(h * f), 1), 0);
        if (const TPieceRangeRec* range = FindRange(PieceRanges, first->ID)) {
            TGridMetrics grid = FindScaleForPieceCount(range->MinPieces, range->MaxPieces, w, h);
            PreviewPiecesX = grid.Cols;
            PreviewPiecesY = grid.Rows;
        } else {
            PreviewPiecesX = 0;
            PreviewPiecesY = 0;
        }
    }
}

void TJigsawProject2::WritePreview(TMemoryStream& out) const {
    // An empty preview is stored as a bitmap file of no bytes.
    std::vector<uint8_t> thumbnail =
        Preview.Empty() ? std::vector<uint8_t>{} : EncodeBmp24(Preview);
    const uint32_t previewSection = SectionLength(16 + thumbnail.size());

    out.WriteU16(0xDEAD);
    out.WriteU16(0);
    out.WriteU32(0);
    out.WriteSectionHeader(psPreview, previewSection);
    out.WriteI32(PreviewPiecesX);
    out.WriteI32(PreviewPiecesY);
    out.WriteBlock(thumbnail);
    out.WriteU32(0);
    out.WriteSectionHeader(psPreviewEnd, 0);
    // The preview length counts both sections with their tags and lengths.
    out.Seek(4);
    out.WriteU32(previewSection + 6 + 6);
    out.Seek(out.Size());
}

void TJigsawProject2::GenerateMissingShapes() {
    const int puzzles = PuzzlePictureCount();
    if (puzzles == 0 || static_cast<size_t>(puzzles) == PieceShapes.size()) return;
    PieceShapes.clear();
    // The first range of each picture, found without scanning every range for every picture.
    std::unordered_map<uint32_t, const TPieceRangeRec*> ranges;
    for (const auto& range : PieceRanges) ranges.try_emplace(range.PictureID, &range);
    // A picture's headers are a few dozen bytes while its shapes can be thousands of words, and
    // identical records compress to nothing: all pictures together get a bound far above any
    // real project's (hundreds of pictures of a few hundred pieces).
    size_t wordsLeft = kMaxGeneratedShapeWords;
    for (const auto& picture : Pictures) {
        if (!IsPuzzlePicture(picture.ID)) continue;
        FLoadPlace = TLoadPlace::Picture(picture.ID, picture.Name);
        // The grid needs only the picture's size, which the file's headers give without
        // decoding the picture.
        TSize size = ReadJpegSize(picture.Data);
        auto range = ranges.find(picture.ID);
        float scale = PieceSizeFactor(range == ranges.end() ? nullptr : range->second,
                                      DefaultDifficulty, size.Width, size.Height);
        if (!(scale > 0.0f)) scale = 1.0f;  // as the sprite creator does with such a factor
        TGridMetrics grid = ComputeGrid(size.Width, size.Height, scale);
        const size_t count = static_cast<size_t>(grid.Rows) * static_cast<size_t>(grid.Cols);
        if (count > wordsLeft) throw EExecDataError("Invalid data.");
        wordsLeft -= count;
        // The draws of a sprite creator made for the picture: it reseeds when it is made, and
        // its GeneratePieceStates draws for each piece in turn a place over its play area (of
        // 0 x 0, none being set, so both draws answer 0), a quarter turn, and then the edges.
        // Only the edges are kept, but every draw is made, so that a fixed seed gives the
        // creator's shapes.
        Randomize();
        TPieces pieces(grid.Rows, grid.Cols);
        for (int r = 0; r < pieces.Rows(); ++r) {
            for (int c = 0; c < pieces.Cols(); ++c) {
                (void)Random(kNoPlayArea - kPieceMargin);
                (void)Random(kNoPlayArea - kPieceMargin);
                (void)Random(4);
                AssignPieceEdges(pieces, r, c);
            }
        }
        TPieceShapesRec shapes;
        shapes.PictureID = picture.ID;
        for (const auto& piece : pieces) shapes.Words.push_back(ShapeWord(piece.Edges()));
        PieceShapes.push_back(std::move(shapes));
    }
    FLoadPlace = {};
}

void TJigsawProject2::MakeSavedGame() {
    if (Pictures.empty()) return;
    const TBMPData* picture = nullptr;
    if (Pictures.size() == 1) {
        picture = &Pictures[0];
    } else {
        auto first = std::find_if(Pictures.begin(), Pictures.end(),
                                  [](const auto& p) { return IsPuzzlePicture(p.ID); });
        picture = first != Pictures.end() ? &*first : &Pictures.back();
    }
    auto creator = CutPicture(*picture, PresetRangeMin, PresetRangeMax, DefaultDifficulty);
    SavedPiecesX = creator->Cols();
    SavedPiecesY = creator->Rows();
    SavedPieces = StorePieceStates(creator->Pieces());
}

void TJigsawProject2::MakePresetCuts() {
    for (const auto& range : PieceRanges) {
        if (!range.Precompute) continue;
        auto picture = std::find_if(Pictures.begin(), Pictures.end(),
                                    [&](const auto& p) { return p.ID == range.PictureID; });
        if (picture == Pictures.end()) continue;
        auto creator = CutPicture(*picture, range.MinPieces, range.MaxPieces, DefaultDifficulty);
        PresetCuts.push_back({picture->ID, creator->Cols(), creator->Rows(),
                              StorePieceStates(creator->Pieces()), 0});
    }
}

}  // namespace jigsaw
