#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/BevelPoly.h"
#include "engine/FrameCompositor.h"
#include "engine/PieceGeometry.h"
#include "engine/PieceRecord.h"
#include "engine/PlayFieldGesture.h"
#include "engine/PlayFieldSeams.h"
#include "engine/SpriteHelpers.h"
#include "engine/ViewSprites.h"
#include "graphics/Bitmap32.h"
#include "graphics/Rect.h"

namespace jigsaw {

// One entry of the z-order: entry 0 is drawn on top and picked first.
struct TZPosEntry {
    uint16_t Col = 0;
    uint16_t Row = 0;
    friend bool operator==(const TZPosEntry&, const TZPosEntry&) = default;
};
using TZPos = std::vector<TZPosEntry>;

// What a frame shows beyond the pieces' own records: which pieces are lifted off the board
// (the held group, else the current piece) and how they are drawn.
struct TPaintState {
    std::span<const TSelectedPiece> Group;  // lifted over the board, in this order
    int CurRow = 0;
    int CurCol = 0;
    bool GroupHalo = false;  // the lifted group is held and shows its halos
    bool LiveHalo = false;   // the current piece is held and shows its shadow
    const TBevelPoly* Bevel = nullptr;
    TComposeMode Mode = TComposeMode::cmChangedAreas;
    // A faint picture laid on the board under every piece, or none; it draws with its own
    // draw mode and master alpha.
    const TBitmap32* Guide = nullptr;
    TPoint GuideAt;
    // Per row-major piece, 1 where the piece is left out of the board and the frame; empty
    // when every piece shows.
    std::span<const uint8_t> Hidden;
};

// Draws the play field's frames: the board under the pieces (the workspace colour with the
// background picture), the board layer that holds every resting piece, and the back buffer
// composed from it. It reads the pieces and never changes them.
//
// At a view scale other than 1 the board layer and the back buffer are the size of the
// visible part, in the view's device pixels, and everything is drawn there: piece i at
// round((X - C) * scale) + C' - origin, where C is its turned corner in the board's grid and
// C' the same in the view's (cells of a whole number of device pixels), so the pieces of a
// joined group meet exactly at every scale. Each piece shows its sprite cut for the view when
// the view has a set of them, else its board sprite enlarged.
class TPlayFieldPainter {
  public:
    enum TBackgroundLayout : uint8_t { blPlain, blAt, blTiled };

    TPlayFieldPainter(const TPieces& pieces, const TZPos& zpos, TColor32 workspace);

    // The first size: each full-size layer is written once here, the board layer as the
    // empty board.
    void Start(int width, int height);
    // A new size: the layers are resized and the background is cleared.
    void SetSize(int width, int height);
    [[nodiscard]] int Width() const noexcept { return FWidth; }
    [[nodiscard]] int Height() const noexcept { return FHeight; }

    // The board under the pieces is the workspace colour with the background picture laid on
    // it at `at` or tiled from the top-left corner. It is drawn afresh wherever it is needed,
    // so that no board-sized copy is kept beside the board layer.
    void LayBackground(TBitmap32 picture, TBackgroundLayout layout, TPoint at);
    // The board under the pieces onto a layer: the board, or at a view scale the view.
    void DrawBackground(TBitmap32& dst);
    // The board under the pieces at the board's size.
    [[nodiscard]] TBitmap32 Background() const;

    // The view. `model` is the grid the rules measure pieces with; `cut` the one the pieces
    // were cut with, which the view's grid scales. A new scale forgets the view's sprites.
    void SetView(const TViewPort& view, const TGridMetrics& model, const TGridMetrics& cut);
    [[nodiscard]] bool ViewActive() const noexcept { return FView.Scale != 1.0; }
    [[nodiscard]] const TViewPort& View() const noexcept { return FView; }
    // The grid of the view: cells of round(CellSize * scale) device pixels.
    [[nodiscard]] const TGridMetrics& ViewGrid() const noexcept { return FViewGrid; }
    // The bevel's width and the halo's offset in the view: the board's 1 pixel scaled by the zoom
    // (not by the screen's ratio), and its 4 pixels scaled by both.
    [[nodiscard]] int ViewBevelWidth() const noexcept;
    [[nodiscard]] int ViewHaloOffset() const noexcept;
    // Sprites cut for the view; a set of another grid than the view's is not taken.
    bool SetViewSprites(std::unique_ptr<TViewSpriteSet> set);
    [[nodiscard]] bool HasViewSprites() const noexcept { return FViewSprites != nullptr; }
    [[nodiscard]] const TViewSpriteSet* ViewSprites() const noexcept { return FViewSprites.get(); }
    // Where piece (row, col) shows in the frame.
    [[nodiscard]] TPoint ViewPlace(int row, int col) const;

    // The board layer: the board with every resting piece, the lifted ones left out.
    void RebuildBoard(const TPaintState& state);
    // The board layer no longer holds every resting piece: a group was let go after the board
    // was built without it, pieces were moved by keys, or the board holds the still picture of
    // a band. The next frame outside a band rebuilds it first.
    void MarkStale() noexcept { FBoardStale = true; }
    [[nodiscard]] bool Stale() const noexcept { return FBoardStale; }
    // The board layer becomes the frame on show, for a band pulled over it.
    void HoldStill();
    // While it is the frame on show (see FShared) it holds the current piece too.
    [[nodiscard]] const TBitmap32& BoardLayer() const noexcept { return FBoardLayer; }

    // A frame of the pieces, the board first rebuilt when stale (unless a band is pulled), or
    // a frame of the band from start to end.
    void Compose(const TPaintState& state, bool band);
    void ComposeBand(TPoint start, TPoint end, const TPaintState& state);
    // A piece as it lies, straight onto dst, unless it is selected.
    void DrawLive(TBitmap32& dst, int row, int col, const TPaintState& state);

    // The frame on show: the back buffer, or the board layer itself while they are shared
    // (see FShared).
    [[nodiscard]] TBitmap32& Frame() noexcept {
        return FShared ? FBoardLayer : FCompositor.Frame();
    }
    [[nodiscard]] const TBitmap32& Frame() const noexcept {
        return FShared ? FBoardLayer : FCompositor.Frame();
    }
    // The frame was drawn over by other means.
    void FrameReplaced();
    [[nodiscard]] TRect TakeChanged();
    void BoardChanged() {
        FCompositor.Invalidate();
        FSharedChanged = true;
    }

  private:
    // What an item of a frame is: its kind in the top bits of the compositor's identity, the
    // row-major piece number below.
    enum TItemKind : uint8_t { okSelected, okHalo, okGroupPiece, okLive, okLiveShadow, okBand };
    static constexpr int kItemKindShift = 40;

    [[nodiscard]] const TPiece& Piece(int row, int col) const {
        return FPieces[row][static_cast<size_t>(col)];
    }
    void AddPieceItem(TItemKind kind, int row, int col);
    void ListFrame(const TPaintState& state);
    void ListBandFrame(TPoint start, TPoint end);
    void ComposeListed(const TPaintState& state);
    [[nodiscard]] bool ComposeShared(const TPaintState& state);
    void Unshare();
    void DrawItem(TBitmap32& frame, const TComposeItem& item, const TBevelPoly* bevel);
    [[nodiscard]] const THaloRuns& HaloRuns(int index, const TPiece& piece);
    // The same for a view sprite, at the view's halo offset, made again when it turns.
    [[nodiscard]] const THaloRuns& ViewHaloRuns(int index, const TPiece& piece);
    // The layers' size: the board's, or the visible part's at a view scale.
    [[nodiscard]] int LayerWidth() const noexcept;
    [[nodiscard]] int LayerHeight() const noexcept;
    void SizeLayers();
    void DrawModelBackground(TBitmap32& dst) const;
    // The background, and the guide when given, of the part `visible` of the zoomed board
    // (device pixels) onto dst, whose top-left pixel shows visible's.
    void DrawViewBackground(TBitmap32& dst, const TRect& visible, const TBitmap32* guide = nullptr,
                            TPoint guideAt = {});
    // Draws `src`, lying at `at` on the board, scaled into the part `visible` of the zoomed
    // board: enlarged by the tent filter, each pixel from its own place on the zoomed board,
    // so parts drawn apart meet seamlessly; reduced by src's stretch filter.
    void DrawScaledPart(TBitmap32& dst, const TBitmap32& src, TPoint at,
                        const TRect& visible) const;
    // The view's board without pieces (see FViewBoard): kept while nothing it shows changed;
    // after a scroll at the same scale, moved and only the part that came into view drawn.
    void LayViewBoard(const TBitmap32* guide, TPoint guideAt);
    [[nodiscard]] TPoint ToView(int64_t x, int64_t y) const;
    // How a piece is drawn.
    enum TPieceLook : uint8_t { plPlain, plSelected, plWithShadow, plHalo };
    // Draws a piece as it lies, the board's sprite or, at a view scale, the view's.
    void DrawPiece(TBitmap32& dst, int row, int col, const TBevelPoly* bevel, TPieceLook look);
    // A piece the view has no sprite for yet: the board's sprite scaled.
    void DrawStandIn(TBitmap32& dst, int row, int col, TPieceLook look);
    // The view's sprite of piece (row, col) turned as the piece lies and placed in the frame;
    // none when the view has no sprite for it.
    [[nodiscard]] TPiece* ViewPiece(int row, int col);
    // The box the piece takes in the frame: its view sprite's, or its board sprite's scaled.
    [[nodiscard]] TRect ViewBox(int row, int col);

    const TPieces& FPieces;
    const TZPos& FZPos;
    TColor32 FWorkspace;
    int FWidth = 0;
    int FHeight = 0;
    TBitmap32 FBackgroundPicture;
    TBackgroundLayout FBackgroundLayout = blPlain;
    TPoint FBackgroundAt;
    TBitmap32 FBoardLayer;
    TBitmap32 FBlendScratch;
    TBitmap32 FShadowScratch;
    bool FBoardStale = false;
    // Until the board layer is first rebuilt after a frame was shown, a frame is the board layer
    // with at most the current piece drawn over it, where it lies: the piece is drawn onto the
    // board layer itself (FBaked, as FBakedItem), and the board layer is shown as the frame.
    // A game's first frame so needs one board-sized bitmap, not two. Any other frame, or a
    // rebuild of the board on show, makes the back buffer from the frame on show, and from then
    // on every frame is composed there. FSharedChanged: the shared frame changed since it was
    // last presented; FSharedShown: it has been presented.
    bool FShared = false;
    bool FSharedChanged = false;
    bool FSharedShown = false;
    bool FBaked = false;
    TComposeItem FBakedItem;

    // The back buffer: the frame on show, composed from the board layer and the items listed
    // for it.
    TFrameCompositor FCompositor;
    std::vector<TComposeItem> FFrame;
    const TBevelPoly* FLastBevel = nullptr;
    // The visible part of each piece turn's halo, [index * 4 + turn], made the first time a
    // held group shows it; the sprites never change after construction.
    std::vector<THaloRuns> FHaloRuns;
    std::vector<uint8_t> FHaloRunsMade;

    // The view (see SetView).
    TViewPort FView;
    TGridMetrics FModelGrid;
    TGridMetrics FViewGrid;
    std::unique_ptr<TViewSpriteSet> FViewSprites;
    std::vector<THaloRuns> FViewHaloRuns;    // per piece, for the view sprite's turn
    std::vector<uint8_t> FViewHaloRunsMade;  // turn + 1, or 0
    TBitmap32 FScaleScratch;                 // a board sprite on its way to the view
    TBitmap32 FViewTile;                     // the tiled background at the view's scale
    double FViewTileScale = 0.0;
    // The background with the guide over it, scaled smoothly into the visible part: scaling
    // them for every rebuild of the board would cost more than the pieces, so the board layer
    // starts as a copy of this. It exists only while the view is scaled, and is made again when
    // the scale or the visible part moves, or the background or the guide changes.
    TBitmap32 FViewBoard;
    bool FViewBoardValid = false;
    TViewPort FViewBoardView;
    const TBitmap32* FViewBoardGuide = nullptr;
    TPoint FViewBoardGuideAt;
    TSize FViewBoardGuideSize;
    uint32_t FViewBoardGuideAlpha = 0;
};

}  // namespace jigsaw
