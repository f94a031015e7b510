#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>

#include "base/Identifiers.h"
#include "engine/BevelPoly.h"
#include "engine/JigsawPieceData.h"
#include "engine/PieceCutter.h"
#include "engine/PieceGeometry.h"
#include "engine/PieceRecord.h"
#include "graphics/Bitmap32.h"
#include "graphics/Rect.h"

namespace jigsaw {

class TJigsawSpriteCreator;

// Called after each finished piece with the number of pieces done and the total.
using TProgressEvent = std::function<void(TJigsawSpriteCreator& sender, int current, int total)>;

// Cuts one picture into a complete set of jigsaw pieces: sizes the grid, scales the picture to
// it, chooses every piece's edges, scatters the pieces over the play area with random positions
// and turns, cuts each piece as a sprite with a transparent surround in the quarter turn it
// lies in, traces its outline into the BevelPoly and stores the sprite run-length encoded (a
// piece makes its other turns from it when it is first turned, TPiece::SpriteFor).
//
// Use: create, set Scale and the options, CreatePieces, then build the play field from Pieces()
// and ScaledPicture() (copies) and destroy the creator.
//
// The random draws of a new game are made in a fixed order, piece after piece, row by row:
// position x in 0 ... PlayWidth - 51, position y in 0 ... PlayHeight - 51, the quarter turn in
// 0 ... 3 (unless NoPieceRotation), then the piece's edge draws (unless a preset ShapeList is
// used). A seed therefore reproduces a game exactly.
class TJigsawSpriteCreator {
  public:
    // A new game from a picture; only its colours are used. The picture is not copied: it must
    // stay alive as long as the creator. Re-seeds the process generator (from JIGSAW_SEED when
    // set, else the time), so consecutive games differ.
    explicit TJigsawSpriteCreator(const TBitmap32& picture);
    // The same with a picture the creator takes over.
    explicit TJigsawSpriteCreator(TBitmap32&& picture);
    // A restored game: the grid and the piece states come from `file`, which must stay alive as
    // long as the creator; its Bitmap is the picture, read when the pieces are built.
    explicit TJigsawSpriteCreator(const TJigsawPieceData& file);

    [[nodiscard]] static std::unique_ptr<TJigsawSpriteCreator> Create(const TBitmap32& picture) {
        return std::make_unique<TJigsawSpriteCreator>(picture);
    }
    [[nodiscard]] static std::unique_ptr<TJigsawSpriteCreator> Create(TBitmap32&& picture) {
        return std::make_unique<TJigsawSpriteCreator>(std::move(picture));
    }
    [[nodiscard]] static std::unique_ptr<TJigsawSpriteCreator> CreateFromFile(
        const TJigsawPieceData& file) {
        return std::make_unique<TJigsawSpriteCreator>(file);
    }

    TJigsawSpriteCreator(const TJigsawSpriteCreator&) = delete;
    TJigsawSpriteCreator& operator=(const TJigsawSpriteCreator&) = delete;

    // The size factor, 1.0 until set; a value that is not greater than 0 is not taken, and any
    // other is held within the bounds of BoundedScale, so that no factor cuts a grid beyond
    // what a game may cost.
    [[nodiscard]] float Scale() const noexcept { return FScale; }
    void SetScale(float scale) noexcept {
        if (scale > 0.0f) FScale = BoundedScale(scale);
    }

    // Options, set before CreatePieces.
    int32_t PlayWidth = 0;  // the play area the pieces are scattered over
    int32_t PlayHeight = 0;
    // The photograph's own size, which a new game's grid is made for, when the picture handed
    // over was decoded reduced; empty for the picture's own size.
    TSize GridPictureSize;
    TProgressEvent OnProgress;
    // Preset edges, one record per piece in row-major order; used only when it holds exactly
    // Cols x Rows records. Not owned: it must stay alive until the pieces are built.
    std::span<const TPieceEdges> ShapeList;
    TBevelPoly* BevelPoly = nullptr;  // receives the traced outlines; not owned
    bool NoPieceRotation = false;     // every piece lies unturned
    bool NoPieceShadow = false;       // stored for the play field; the creator does not use it
    bool FlatPiece = false;           // no outline is traced
    bool DrawOutline = false;         // draws a visible outline over every piece
    // The pieces get their boxes (HomeX, HomeY, Width, Height) but no sprite, and no outline
    // is traced: for a game first shown at a view scale other than 1, whose pieces are cut
    // for the view. The play field cuts the sprites later, when something needs them.
    bool GeometryOnly = false;
    TColor32 OutlineColor = 0xFF808080;
    // The random draws; the process generator when empty.
    TRandomSource RandomSource;
    // How many threads cut the pieces: 0 chooses by the machine's cores and the piece count,
    // 1 cuts on the calling thread alone. The pieces are the same whatever the number, and
    // OnProgress is called on the calling thread, piece after piece.
    int Threads = 0;
    static constexpr int kMaxCutThreads = jigsaw::kMaxCutThreads;

    // PrepareGrid, then BuildPieces. From a file, the picture is the file's Bitmap.
    void CreatePieces();
    // Decides the grid and the piece states as CreatePieces would, with the same draws, but
    // cuts no sprite, reads no ShapeList and computes no box (HomeX and HomeY stay 0).
    void GeneratePieceStates();

    // The two halves of CreatePieces. PrepareGrid sizes the grid and makes ScaledPicture, with
    // every near-black pixel lifted to 101010 so that pure black can mark the outside of a
    // piece. BuildPieces fills Pieces.
    void PrepareGrid();
    void BuildPieces();

    [[nodiscard]] bool FromFile() const noexcept { return FFile != nullptr; }
    [[nodiscard]] int32_t Cols() const noexcept { return FMetrics.Cols; }
    [[nodiscard]] int32_t Rows() const noexcept { return FMetrics.Rows; }
    [[nodiscard]] int32_t CellSize() const noexcept { return FMetrics.CellSize; }
    [[nodiscard]] int32_t TabSize() const noexcept { return FMetrics.TabSize; }
    // Scale, CellSize, TabSize, Cols and Rows as PrepareGrid set them.
    [[nodiscard]] const TGridMetrics& Metrics() const noexcept { return FMetrics; }
    // (0, 0, Cols * CellSize - 2 * TabSize, Rows * CellSize - 2 * TabSize).
    [[nodiscard]] TRect PictureRect() const noexcept { return FPictureRect; }
    // The picture to cut: the one given, or the file's Bitmap.
    [[nodiscard]] const TBitmap32& SourcePicture() const noexcept {
        return FFile != nullptr ? FFile->Bitmap : *FSource;
    }
    // The picture scaled to the grid: the play field's solution picture.
    [[nodiscard]] const TBitmap32& ScaledPicture() const noexcept { return FScaledPicture; }
    [[nodiscard]] const TPieces& Pieces() const noexcept { return FPieces; }
    // Hand the pieces and the scaled picture over, leaving the creator without them: the play
    // field takes them rather than copying what the creator would free next.
    [[nodiscard]] TPieces TakePieces() noexcept { return std::exchange(FPieces, TPieces()); }
    [[nodiscard]] TBitmap32 TakeScaledPicture() noexcept {
        return std::exchange(FScaledPicture, TBitmap32());
    }
    [[nodiscard]] int ProgressCount() const noexcept { return FProgressCount; }
    [[nodiscard]] int ProgressTotal() const noexcept { return FProgressTotal; }

  private:
    void TakeStateFromFile(TPiece& piece, int row, int col) const;
    void DrawNewPiece(TPiece& piece);
    void ReportProgress();
    // The threads that cut `pieces` pieces: Threads when it is positive, else by the cores;
    // always at least 1.
    [[nodiscard]] int CutThreads(int pieces) const;
    [[nodiscard]] int32_t Draw(int32_t n) const;

    const TJigsawPieceData* FFile = nullptr;
    TBitmap32 FOwnedSource;  // a picture handed over
    const TBitmap32* FSource = &FOwnedSource;
    TBitmap32 FScaledPicture;
    TGridMetrics FMetrics;
    TRect FPictureRect;
    TPieces FPieces;
    float FScale = 1.0f;
    int FProgressCount = 0;
    int FProgressTotal = 0;
};

}  // namespace jigsaw
