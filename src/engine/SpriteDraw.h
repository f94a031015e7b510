#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/BevelPoly.h"
#include "engine/FrameCompositor.h"
#include "engine/PieceGeometry.h"
#include "engine/PieceRecord.h"
#include "engine/PlayFieldGesture.h"
#include "engine/PlayFieldOptions.h"
#include "engine/PlayFieldPainter.h"
#include "engine/PlayFieldSeams.h"
#include "engine/PlayHistory.h"
#include "engine/SolveAnimation.h"
#include "engine/SpriteDrawParam.h"
#include "engine/SpriteHelpers.h"
#include "engine/ViewSprites.h"
#include "graphics/Bitmap32.h"
#include "graphics/Rect.h"

namespace jigsaw {

class TJigsawSpriteCreator;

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
// Its settings and its events are its own two parts (Options(), Events()), read and set by name
// as members. The win and lose handlers may destroy the play field: every routine raises OnWin
// and OnLose as its very last action.
class TSpriteDraw : public TPlayFieldOptions, public TPlayFieldEvents {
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
    // Turns a quarter, as the right button turns a piece that is not selected: every selected
    // piece (a joined one with its group), or else the piece or group at x, y. False when
    // nothing turned.
    bool TurnByKey(int x, int y, bool clockwise);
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

    // The view (see IPlayFieldHost::View). At a scale other than 1 the pieces are cut again
    // for the view on a thread of the play field's own, from `source` when one is set (else
    // from the solution picture enlarged), and meanwhile drawn enlarged; the frame shows the
    // visible part alone. Setting a source starts the view's cut again from it, or from
    // `first` when one is given (the picture the game was just cut from, say); later cuts
    // use `source`.
    void SetPictureSource(TPictureSource source, TPictureSource first = {});
    // The host's view changed: the board is drawn again for it.
    void ViewChanged();
    // Waits for the view's pieces being cut and shows them; true when the view has them.
    bool WaitForViewSprites();
    [[nodiscard]] bool ViewCutRunning() const noexcept { return FViewCut != nullptr; }
    // Whether the pieces have their board sprites. A game cut for its geometry alone (see
    // TJigsawSpriteCreator::GeometryOnly) gets them, and their bevel, the first time something
    // needs them: a frame at scale 1, pieces shown scaled while a view's cut runs, the colours
    // of a tidy by colour.
    [[nodiscard]] bool HasModelSprites() const noexcept { return !FModelSpritesMissing; }
    [[nodiscard]] const TPlayFieldPainter& Painter() const noexcept { return FPainter; }

    // The rules' geometry: a piece's box in the picture, and its corner in the picture turned
    // by the piece's own quarter turn (0, 0 for a row or column outside the grid).
    [[nodiscard]] TPieceBox HomeRect(int row, int col) const;
    [[nodiscard]] TPoint RotatedCorner(int row, int col) const;
    // The piece a press at (x, y) picks: the first in the z-order whose whole box, transparent
    // surround included, holds the point.
    [[nodiscard]] std::optional<TPieceHit> PieceAt(int x, int y) const;
    // Every piece joined, and all lying consistently with the current piece.
    [[nodiscard]] bool IsWon() const;

    [[nodiscard]] TPlayFieldOptions& Options() noexcept { return *this; }
    [[nodiscard]] const TPlayFieldOptions& Options() const noexcept { return *this; }
    [[nodiscard]] TPlayFieldEvents& Events() noexcept { return *this; }
    [[nodiscard]] const TPlayFieldEvents& Events() const noexcept { return *this; }

    // Play aids (SpriteDrawAids.cpp). Undo and Redo answer whether a step was applied; neither
    // acts while a gesture or a solve runs. A solve forgets the history: its steps stay done.
    bool Undo();
    bool Redo();
    [[nodiscard]] const TPlayHistory& History() const noexcept { return FHistory; }
    // Gathers every loose piece with a straight side around the solved picture's place, each
    // in a cell of its own on the board, and selects them. Answers the board size the layout
    // needs, larger than the board when the margins run out of cells.
    TSize GatherEdgePieces();
    // Lays every loose piece and joined group out without overlap, turns kept, the largest
    // groups first; by colour, loose pieces of like colour lie side by side. Answers the board
    // size the layout needs, larger than the board when they do not fit on it.
    TSize TidyUp(bool byColour);
    // Only the pieces with a straight side, and the groups holding one, show and can be picked.
    void SetEdgesOnly(bool value);
    [[nodiscard]] bool EdgesOnly() const noexcept { return FEdgesOnly; }
    // The solved picture, faint, where a solve would assemble it, under every piece.
    void SetGuidePicture(bool value);
    [[nodiscard]] bool GuidePicture() const noexcept { return FGuideShown; }
    [[nodiscard]] static bool IsEdgePiece(const TPieceState& p) noexcept {
        return p.EdgeLeft == 0 || p.EdgeTop == 0 || p.EdgeRight == 0 || p.EdgeBottom == 0;
    }
    // Whether edges only hides the piece.
    [[nodiscard]] bool Hidden(int row, int col) const noexcept {
        return !FHidden.empty() && FHidden[static_cast<size_t>(row * PiecesX() + col)] != 0;
    }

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
    // The side of a grid cell, in board pixels.
    [[nodiscard]] int CellSize() const noexcept { return FHomeMetrics.CellSize; }

    // State, read-only.
    [[nodiscard]] bool AutoSolving() const noexcept {
        return FSolve.Mode() == TSolveAnimation::TMode::smAll;
    }
    [[nodiscard]] bool OnePieceSolving() const noexcept {
        return FSolve.Mode() == TSolveAnimation::TMode::smOnePiece;
    }
    [[nodiscard]] bool Won() const noexcept { return FWon; }
    [[nodiscard]] bool Paused() const noexcept { return FPaused; }
    [[nodiscard]] int CurCol() const noexcept { return FCur.Col; }
    [[nodiscard]] int CurRow() const noexcept { return FCur.Row; }
    [[nodiscard]] int BoardX() const noexcept { return FBoardAt.X; }
    [[nodiscard]] int BoardY() const noexcept { return FBoardAt.Y; }
    [[nodiscard]] int Width() const noexcept { return FPainter.Width(); }
    [[nodiscard]] int Height() const noexcept { return FPainter.Height(); }
    [[nodiscard]] const TZPos& ZPos() const noexcept { return FZPos; }
    // The selection held by a drag, empty outside one.
    [[nodiscard]] const TSelectedPieces& SelectionList() const noexcept;
    [[nodiscard]] const TSelectedPieces& GroupList() const noexcept { return FGroupList; }
    // The board under the pieces: a picture that covers the play area at its own size, else
    // the play area with the background laid on the workspace colour. Made on each call.
    [[nodiscard]] TBitmap32 Background() const { return FPainter.Background(); }
    [[nodiscard]] const TBitmap32& BoardLayer() const noexcept { return FPainter.BoardLayer(); }
    [[nodiscard]] const TBitmap32& BackBuffer() const noexcept { return FPainter.Frame(); }
    [[nodiscard]] const TGesture& Gesture() const noexcept { return FGesture; }

  private:
    // What both public constructors do, with the pieces and the solution picture in hand.
    TSpriteDraw(IPlayFieldHost& host, const TSpriteDrawParam& param,
                const TJigsawSpriteCreator& creator, TPieces pieces, TBitmap32 solution,
                const TPlayFieldEnvironment& environment);

    // A place in the grid.
    struct TGridPlace {
        int Col = 0;
        int Row = 0;
    };
    // The pointer is held this far inside every edge of the board, and so is the middle of
    // every piece that a drag or a key moves: whatever is moved stays where it can be seen
    // and pressed again. The middle of a piece's box always lies on the piece itself: the box
    // reaches further only on the sides with knobs, and sockets stop well short of the middle.
    static constexpr int kReachMargin = 5;

    // SpriteDraw.cpp
    void TakeHost();
    void LoadBackgroundFile(const std::string& fileName);
    void TakeBackgroundPicture(TBitmap32 picture);
    void LayStyledBackground(TBitmap32 picture);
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
    // The order in which BringGroupToFront brings a group's pieces, largest (row, column)
    // first, so that the smallest ends on top.
    static void SortForFront(TSelectedPieces& list);
    // Brings each entry to the front in list order, in one pass: the last ends on top.
    void BringToFrontInTurn(std::span<const TSelectedPiece> list);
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
    void MoveHeld(TPieceDrag& drag, int x, int y);
    [[nodiscard]] std::optional<TPoint> SnapPiece();
    [[nodiscard]] std::optional<TPoint> SnapGroup();
    [[nodiscard]] std::optional<TPoint> Snap(const TSelectedPieces* skip);
    void RotateGroup(int col, int row, int x, int y, bool clockwise = true);
    // Turns the joined group (the pressed piece among its entries) about the pressed piece.
    void TurnGroup(std::span<const TSelectedPiece> group, int col, int row, bool clockwise);
    // Answers whether the game is won; the caller then raises OnWin as its last action.
    [[nodiscard]] bool CheckWin();
    // The frame of a pause, or of its end: the board with the word, or with every piece.
    void DrawPauseFrame();
    // After a move the player finished (a drop, a redo): who OnWin is raised for when the move
    // won the game, in either mode, with the clock stopped for a time trial; none otherwise.
    [[nodiscard]] std::optional<TSender> WinnerAfterMove();
    // Raises OnWin through a copy, as the last action of its caller.
    void RaiseWin(TSender winner) const;
    void SetCurrentPiece(int col, int row);
    void ClockTick();
    // The button under (x, y), or -1.
    [[nodiscard]] int ButtonAt(int x, int y) const;
    // The command of a button, or none.
    [[nodiscard]] TNotifyEvent ButtonCommand(int index) const;

    // SpriteDrawPaint.cpp
    void StartViewCut(TPictureSource first = {});
    // The board sprites, cut now if the game has none and a frame would draw them.
    void NeedModelSprites();
    void MakeModelSprites();
    void PollViewCut();
    void TakeViewSprites();
    // The board drawn again and shown, a band and all.
    void RedrawView();
    [[nodiscard]] bool Grabbed() const noexcept {
        return std::holds_alternative<TPieceDrag>(FGesture) ||
               std::holds_alternative<TButtonPress>(FGesture);
    }
    [[nodiscard]] bool Banding() const noexcept {
        return std::holds_alternative<TBandDrag>(FGesture);
    }
    [[nodiscard]] TPaintState PaintState() const;

    // SpriteDrawAids.cpp
    // The end of a gesture of the player: what it changed becomes a step.
    void CommitStep();
    // The joined groups of two or more pieces and the loose pieces, each a list of row-major
    // piece numbers.
    [[nodiscard]] std::vector<std::vector<int>> Clusters() const;
    void UpdateHidden();
    // After a step was undone or redone: the board shows it, and a redone join may win.
    void AfterHistoryStep();
    [[nodiscard]] uint32_t ColourKey(int index);

    // SpriteDrawSolve.cpp
    void SolveTick();
    void AutomaticStep();
    void OnePieceStep();

    IPlayFieldHost& FHost;
    TPlayFieldEnvironment FEnvironment;
    std::unique_ptr<ITimerFactory> FOwnTimers;  // stands in when the environment lends none
    TMouseMoveEvent FPreviousMouseMove;
    TMouseUpEvent FPreviousMouseUp;

    TPieces FPieces;
    TZPos FZPos;
    // The joined group lifted over the board: while it is dragged, turned or joined by a solve.
    TSelectedPieces FGroupList;
    // GatherGroup's marks of the pieces in its list, valid where they equal its stamp.
    std::vector<uint32_t> FGatherMarks;
    uint32_t FGatherStamp = 0;
    TBitmap32 FSolutionBitmap;

    std::unique_ptr<ITimer> FClockTimer;
    TPiecesDrawEvent FOnPiecesDraw;

    TGridMetrics FHomeMetrics;  // the creator's metrics with the size factor rounded
    int32_t FIndexX = 0;
    int32_t FIndexY = 0;
    int32_t FTicks = 0;
    int32_t FTickCount = 0;
    TGridPlace FCur;
    TGridPlace FLast;  // the piece pressed last, which a solve of one piece solves
    TPoint FBoardAt;   // where the solved picture lies on the board
    // -1, or the button under the pointer: 0 hovered, 1 pressed.
    int FHotButton = -1;
    bool FWon = false;
    bool FPaused = false;
    bool FFirstPaint = true;
    bool FIdleInstalled = false;
    // Something a frame shows has moved since the last frame the idle handler composed: idle
    // time is spent on a frame only then, so that a piece held still costs nothing.
    bool FFrameDue = false;

    TGesture FGesture;
    TSolveAnimation FSolve;
    TPlayHistory FHistory;
    bool FEdgesOnly = false;
    std::vector<uint8_t> FHidden;  // per row-major piece while edges only is on
    bool FGuideShown = false;
    TBitmap32 FGuide;                   // the solved picture, opaque, drawn faint
    std::vector<uint32_t> FColourKeys;  // per row-major piece, made on the first colour tidy
    TPlayFieldPainter FPainter{FPieces, FZPos, FEnvironment.WorkspaceColour};

    // The view's cut (SpriteDrawPaint.cpp): the grid the pieces were cut with, the picture to
    // cut again from, the cut under way and the timer that looks for its end.
    TGridMetrics FCutMetrics;
    TPictureSource FPictureSource;
    // How the board sprites are cut when the creator left them to the play field, and the
    // bevel it then traces them into.
    TCutOptions FModelCut;
    bool FModelSpritesMissing = false;
    std::unique_ptr<TBevelPoly> FOwnBevel;
    std::function<void()> FPreviousViewChanged;
    std::unique_ptr<ITimer> FViewCutTimer;
    std::unique_ptr<TViewCutJob> FViewCut;
};

}  // namespace jigsaw
