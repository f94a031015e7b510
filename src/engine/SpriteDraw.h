#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/BevelPoly.h"
#include "engine/BoardCodes.h"
#include "engine/FrameCompositor.h"
#include "engine/PieceGeometry.h"
#include "engine/PieceRecord.h"
#include "engine/PlayFieldSeams.h"
#include "engine/SpriteDrawParam.h"
#include "engine/SpriteHelpers.h"
#include "graphics/Bitmap32.h"
#include "graphics/Rect.h"

namespace jigsaw {

class TJigsawSpriteCreator;

// What the play field reads of an on-board button (a skin button record), in play-field
// pixels, and its command in the board numbering (TBoardButtonCommand).
struct TBoardButton {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Command = bcOpenGame;
};

// One entry of the z-order: entry 0 is drawn on top and picked first.
struct TZPosEntry {
    uint16_t Col = 0;
    uint16_t Row = 0;
    friend bool operator==(const TZPosEntry&, const TZPosEntry&) = default;
};
using TZPos = std::vector<TZPosEntry>;

// A piece moved together with others; (DX, DY) is the offset of a reference point (usually
// the mouse) from the piece's top-left corner.
struct TSelectedPiece {
    int32_t Row = 0;
    int32_t Col = 0;
    int32_t DX = 0;
    int32_t DY = 0;
};
using TSelectedPieces = std::vector<TSelectedPiece>;

using TPiecesEvent = std::function<void(TSender sender, int PiecesIndexX, int PiecesIndexY)>;
using TPiecesDraggedEvent =
    std::function<void(TSender sender, int PiecesIndexX, int PiecesIndexY, int X, int Y)>;
// The finished frame: Width x Height pixels, row by row from the top.
using TPiecesDrawEvent = std::function<void(TSender sender, const TColor32* backbuffer)>;
using TOnWin = std::function<void(TSender sender)>;
using TOnLose = std::function<void(TSender sender)>;
// The clock value by reference: a handler may change the clock.
using TOnTicks = std::function<void(TSender sender, int32_t& TickCounter)>;
using TNotifyEvent = std::function<void(TSender sender)>;

// The piece a press hit, or -1 and -1.
struct TPieceHit {
    int Col = -1;
    int Row = -1;
    friend bool operator==(const TPieceHit&, const TPieceHit&) = default;
};

// The play field: holds the pieces cut by the sprite creator, lets the player move, turn and
// fit them, solves them on request, draws them in layers, runs the game clock and reports the
// game's events. It takes over the host's mouse-move and mouse-release handlers while it lives;
// presses and keys are forwarded to it by the shell.
//
// The win and lose handlers may destroy the play field: every routine raises OnWin and OnLose
// as its very last action.
class TSpriteDraw {
  public:
    // Deep-copies the creator's pieces and scaled picture; the creator may be freed afterwards.
    // A background picture that fails to decode raises its error.
    TSpriteDraw(IPlayFieldHost& host, const TSpriteDrawParam& param,
                const TJigsawSpriteCreator& creator, const TPlayFieldEnvironment& environment);
    // Takes the creator's pieces and scaled picture instead of copying them, so that the
    // sprites never exist twice; the creator is left without them.
    TSpriteDraw(IPlayFieldHost& host, const TSpriteDrawParam& param, TJigsawSpriteCreator&& creator,
                const TPlayFieldEnvironment& environment);
    ~TSpriteDraw();
    TSpriteDraw(const TSpriteDraw&) = delete;
    TSpriteDraw& operator=(const TSpriteDraw&) = delete;

    // Resizes the play field to width x height and rebuilds the background; the caller then
    // calls RebuildBoard and Repaint.
    void SetBoard(const TSpriteDrawParam& param, int width, int height);

    // Input. MouseDown answers the piece hit.
    TPieceHit MouseDown(TSender sender, TShiftState shift, int x, int y, TMouseButton button);
    void MouseMove(TSender sender, TShiftState shift, int x, int y);
    void MouseUp(TSender sender, TMouseButton button, TShiftState shift, int x, int y);
    // Arrow keys (37 left, 38 up, 39 right, 40 down) move the selection, or else the first
    // joined group, by 4 pixels; other keys do nothing.
    void KeyDown(int key);
    void SelectAll();
    void DeselectAll();
    void TogglePause();

    // Solving.
    void AutoSolve();
    void SolveOnePiece();

    // Drawing.
    void RebuildBoard();
    void Compose();
    void ComposeBand();
    void Present();
    void Redraw();
    void CopyToHost();
    void Repaint();
    TIdleResult IdleRedraw();

    // The rules' geometry: a piece's box in the picture, and its corner in the picture turned
    // by the piece's own quarter turn (0, 0 for a row or column outside the grid).
    [[nodiscard]] TPieceBox HomeRect(int row, int col) const;
    [[nodiscard]] TPoint RotatedCorner(int row, int col) const;
    // The piece a press at (x, y) picks: the first in the z-order whose whole box, transparent
    // surround included, holds the point.
    [[nodiscard]] std::optional<TPieceHit> PieceAt(int x, int y) const;
    // Every piece joined, and all lying consistently with the current piece.
    [[nodiscard]] bool IsWon() const;

    // Published properties.
    int32_t BackgroundStyle = bsTopLeft;
    bool ShowButtons = false;
    uint8_t JigsawMagnet = 5;
    bool DrawContinue = false;
    std::vector<TBoardButton> ButtonList;  // the project's buttons, read when ShowButtons
    bool TimeTrialMode = false;
    bool SilentPause = false;
    const TBevelPoly* BevelPoly = nullptr;  // not owned
    bool NoPieceRotation = false;
    bool NoPieceShadow = false;
    bool FlatPiece = false;
    TComposeMode ComposeMode = TComposeMode::cmChangedAreas;

    TPiecesEvent OnPiecesClick;
    TPiecesEvent OnPiecesRotate;
    TPiecesDraggedEvent OnPiecesDrag;
    TPiecesEvent OnPiecesInRightPlace;
    TOnWin OnWin;
    TOnLose OnLose;
    TOnTicks OnTicks;
    TNotifyEvent DoAbout;
    TNotifyEvent DoSaveGame;
    TNotifyEvent DoOpenGame;
    TNotifyEvent DoHelpGame;
    TNotifyEvent DoExitGame;
    TNotifyEvent DoShowPicture;

    // Setting it also installs the idle handler.
    [[nodiscard]] const TPiecesDrawEvent& OnPiecesDraw() const noexcept { return FOnPiecesDraw; }
    void SetOnPiecesDraw(TPiecesDrawEvent handler);

    // Loads the background from a picture file, or a JPEG, then rebuilds and repaints.
    void SetBackgroundName(const std::string& fileName);
    void SetBackgroundStream(std::span<const uint8_t> jpeg);

    [[nodiscard]] int32_t BoardOffX() const noexcept { return 0; }
    [[nodiscard]] int32_t BoardOffY() const noexcept { return 0; }
    [[nodiscard]] const TBitmap32& SolutionBitmap() const noexcept { return FSolutionBitmap; }
    // A column and a row outside the grid are not taken.
    [[nodiscard]] int32_t IndexX() const noexcept { return FIndexX; }
    [[nodiscard]] int32_t IndexY() const noexcept { return FIndexY; }
    void SetIndexX(int32_t value);
    void SetIndexY(int32_t value);
    [[nodiscard]] int32_t PiecesX() const noexcept { return FPieces.Cols(); }
    [[nodiscard]] int32_t PiecesY() const noexcept { return FPieces.Rows(); }
    [[nodiscard]] int32_t PiecesTotal() const noexcept { return FPieces.Count(); }
    // Counted on each read: the pieces not yet joined.
    [[nodiscard]] int32_t PiecesLeft() const;
    [[nodiscard]] int32_t Ticks() const noexcept { return FTicks; }
    // Sets the clock and starts it.
    void SetTicks(int32_t value);
    [[nodiscard]] const TPieces& Pieces() const noexcept { return FPieces; }

    // State, read-only.
    [[nodiscard]] bool AutoSolving() const noexcept { return FAutoSolving; }
    [[nodiscard]] bool OnePieceSolving() const noexcept { return FOnePieceSolving; }
    [[nodiscard]] bool Won() const noexcept { return FWon; }
    [[nodiscard]] bool Paused() const noexcept { return FPaused; }
    [[nodiscard]] int CurCol() const noexcept { return FCurCol; }
    [[nodiscard]] int CurRow() const noexcept { return FCurRow; }
    [[nodiscard]] int BoardX() const noexcept { return FBoardX; }
    [[nodiscard]] int BoardY() const noexcept { return FBoardY; }
    [[nodiscard]] int Width() const noexcept { return FWidth; }
    [[nodiscard]] int Height() const noexcept { return FHeight; }
    [[nodiscard]] const TZPos& ZPos() const noexcept { return FZPos; }
    [[nodiscard]] const TSelectedPieces& SelectionList() const noexcept { return FSelectionList; }
    [[nodiscard]] const TSelectedPieces& GroupList() const noexcept { return FGroupList; }
    // The board under the pieces: a picture that covers the play area at its own size, else
    // the play area with the background laid on the workspace colour. Made on each call.
    [[nodiscard]] TBitmap32 Background() const;
    [[nodiscard]] const TBitmap32& BoardLayer() const noexcept { return FBoardLayer; }
    [[nodiscard]] const TBitmap32& BackBuffer() const noexcept { return FCompositor.Frame(); }

  private:
    // What both public constructors do, with the pieces and the solution picture in hand.
    TSpriteDraw(IPlayFieldHost& host, const TSpriteDrawParam& param,
                const TJigsawSpriteCreator& creator, TPieces pieces, TBitmap32 solution,
                const TPlayFieldEnvironment& environment);

    // What an item of a frame is: its kind in the top bits of the compositor's identity, the
    // row-major piece number below.
    enum TItemKind : uint8_t { okSelected, okHalo, okGroupPiece, okLive, okLiveShadow, okBand };
    static constexpr int kItemKindShift = 40;
    enum TBackgroundLayout : uint8_t { blPlain, blAt, blTiled };
    // The pointer is held this far inside every edge of the board, and so is the middle of
    // every piece that a drag or a key moves: whatever is moved stays where it can be seen
    // and pressed again. The middle of a piece's box always lies on the piece itself: the box
    // reaches further only on the sides with knobs, and sockets stop well short of the middle.
    static constexpr int kReachMargin = 5;

    // SpriteDraw.cpp
    void TakeHost();
    void LoadBackgroundFile(const std::string& fileName);
    void TakeBackgroundPicture(TBitmap32 picture);
    void LayBackground(TBitmap32 picture, TBackgroundLayout layout, TPoint at);
    void DrawBackground(TBitmap32& dst) const;
    void EmptyList(TSelectedPieces& list);
    // Positions come from saved games too: arithmetic on them saturates instead of wrapping.
    [[nodiscard]] static int32_t Sat(int64_t v) noexcept {
        return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    }
    [[nodiscard]] TPiece& Piece(int row, int col) { return FPieces[row][static_cast<size_t>(col)]; }
    [[nodiscard]] const TPiece& Piece(int row, int col) const {
        return FPieces[row][static_cast<size_t>(col)];
    }
    [[nodiscard]] static TSize DisplaySize(const TPiece& p);
    [[nodiscard]] static bool AreNeighbours(int row1, int col1, int row2, int col2);
    void BringToFront(int col, int row);
    void BringGroupToFront(TSelectedPieces& list);
    void CollectSelection(int x, int y, TSelectedPieces& list);
    void GatherGroup(int col, int row, TSelectedPieces& list);
    void CollectGroup(int col, int row, TSelectedPieces& list, int x, int y);
    void MoveList(int x, int y, TSelectedPieces& list);
    // Of the shift (dx, dy) of all the pieces in `pieces`, the part that keeps each of their
    // middles in reach (see kReachMargin); a middle already out of reach never goes further.
    [[nodiscard]] TPoint ShiftInReach(std::span<const TSelectedPiece> pieces, int64_t dx,
                                      int64_t dy) const;
    void MoveListBy(int col, int row, TSelectedPieces& list, int x, int y);
    void InstallIdle();
    void RemoveIdle();

    // SpriteDrawInput.cpp
    void MouseDownOnPiece(TShiftState shift, TMouseButton button, int col, int row, int x, int y);
    [[nodiscard]] std::optional<TPoint> SnapPiece();
    [[nodiscard]] std::optional<TPoint> SnapGroup();
    [[nodiscard]] std::optional<TPoint> Snap(const TSelectedPieces* skip);
    void RotateGroup(int col, int row, int x, int y);
    // Answers whether the game is won; the caller then raises OnWin as its last action.
    [[nodiscard]] bool CheckWin();
    void SetCurrentPiece(int col, int row);
    void ClockTick();
    [[nodiscard]] int ButtonAt(int x, int y, int v);
    // The command of the armed button, or none.
    [[nodiscard]] TNotifyEvent ButtonCommand() const;

    // SpriteDrawPaint.cpp
    [[nodiscard]] const TBevelPoly* Bevel() const { return FlatPiece ? nullptr : BevelPoly; }
    void DrawLive(TBitmap32& dst, int row, int col);
    void AddPieceItem(TItemKind kind, int row, int col);
    void ListFrame();
    void ListBandFrame();
    void ComposeListed();
    void DrawItem(TBitmap32& frame, const TComposeItem& item);
    [[nodiscard]] const THaloRuns& HaloRuns(int index, const TPiece& piece);
    void BoardChanged();

    // SpriteDrawSolve.cpp
    void SolveTick();
    void AutomaticStep();
    void OnePieceStep();
    void EnsureSolveTimer(int interval);
    void ReleaseSolveTimer();

    IPlayFieldHost& FHost;
    TPlayFieldEnvironment FEnvironment;
    std::unique_ptr<ITimerFactory> FOwnTimers;  // stands in when the environment lends none
    TMouseMoveEvent FPreviousMouseMove;
    TMouseUpEvent FPreviousMouseUp;

    TPieces FPieces;
    TZPos FZPos;
    TSelectedPieces FSelectionList;
    TSelectedPieces FGroupList;
    TBitmap32 FSolutionBitmap;
    // The board under the pieces is the workspace colour with the background picture laid on
    // it at FBackgroundAt or tiled from the top-left corner. It is drawn afresh wherever it is
    // needed, so that no board-sized copy is kept beside the board layer.
    TBitmap32 FBackgroundPicture;
    TBackgroundLayout FBackgroundLayout = blPlain;
    TPoint FBackgroundAt;
    TBitmap32 FBoardLayer;
    TBitmap32 FBlendScratch;
    TBitmap32 FShadowScratch;

    std::unique_ptr<ITimer> FClockTimer;
    std::unique_ptr<ITimer> FSolveTimer;
    TPiecesDrawEvent FOnPiecesDraw;

    int FWidth = 0;
    int FHeight = 0;
    TGridMetrics FHomeMetrics;  // the creator's metrics with the size factor rounded
    int32_t FIndexX = 0;
    int32_t FIndexY = 0;
    int32_t FTicks = 0;
    int32_t FTickCount = 0;
    int FCurCol = 0;
    int FCurRow = 0;
    int FLastCol = 0;
    int FLastRow = 0;
    int FGrabDX = 0;
    int FGrabDY = 0;
    int FBoardX = 0;
    int FBoardY = 0;
    int FHotButton = -1;
    int FButtonIndex = -1;
    TPoint FRubberStart;
    TPoint FRubberEnd;
    int FStepX = 15;
    int FStepY = 15;
    int FTargetCol = 0;
    int FTargetRow = 0;
    int FTargetX = 0;
    int FTargetY = 0;
    bool FGrabbed = false;
    bool FMoved = false;
    bool FRubberBand = false;
    bool FRightPress = false;
    bool FGroupDrag = false;
    bool FGroupMoved = false;
    bool FWon = false;
    bool FPaused = false;
    bool FAutoSolving = false;
    bool FOnePieceSolving = false;
    bool FFirstPaint = true;
    bool FIdleInstalled = false;
    // Something a frame shows has moved since the last frame the idle handler composed: idle
    // time is spent on a frame only then, so that a piece held still costs nothing.
    bool FFrameDue = false;
    // The board layer no longer holds every resting piece: a group was let go after the board
    // was built without it, pieces were moved by keys, or the board holds the still picture of
    // a band. The next frame outside a band rebuilds it first.
    bool FBoardStale = false;

    // The back buffer: the frame on show, composed from the board layer and the items listed
    // for it.
    TFrameCompositor FCompositor;
    std::vector<TComposeItem> FFrame;
    const TBevelPoly* FLastBevel = nullptr;
    // The visible part of each piece turn's halo, [index * 4 + turn], made the first time a
    // held group shows it; the sprites never change after construction.
    std::vector<THaloRuns> FHaloRuns;
    std::vector<uint8_t> FHaloRunsMade;
};

}  // namespace jigsaw
