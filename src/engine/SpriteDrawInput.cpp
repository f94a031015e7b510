#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/SpriteDraw.h"

namespace jigsaw {

namespace {

// Raises a handler that may destroy the play field: through a copy, so that nothing of the
// play field is in use while it runs. The caller touches nothing of itself afterwards.
template <typename TEvent, typename... TArgs>
void RaiseLast(const TEvent& event, TArgs... args) {
    if (!event) return;
    const TEvent handler = event;
    handler(args...);
}

// The bound is inclusive: with a magnet of 10, a distance of 10 still counts and 11 does not. The
// arguments are 64-bit so that the difference of two int coordinates cannot overflow.
bool Within(int64_t a, int64_t b, int magnet) {
    return std::llabs(a - b) <= magnet;
}

}  // namespace

// ---- Mouse ----------------------------------------------------------------------------------

TPieceHit TSpriteDraw::MouseDown(TSender /*sender*/, TShiftState shift, int x, int y,
                                 TMouseButton button) {
    TPieceHit answer;
    if (FPieces.Empty() || FSolve.Running()) return answer;

    if (ShowButtons) {
        const int previous = FHotButton;
        const int index = ButtonAt(x, y);
        FHotButton = index < 0 ? -1 : 1;
        if (FHotButton != previous) {
            // The press arms the button; its release runs the command.
            FGesture = TButtonPress{index};
            return answer;
        }
    }

    if (const std::optional<TPieceHit> hit = PieceAt(x, y)) {
        answer = *hit;
        FCur = FLast = {hit->Col, hit->Row};
        MouseDownOnPiece(shift, button, hit->Col, hit->Row, x, y);
        return answer;
    }

    // Nothing hit: a band over a still picture of the last frame.
    const bool right = button == TMouseButton::mbRight;
    FGesture = TBandDrag{{x, y}, {x, y}, right, false};
    if (right) {
        if (shift & ssShift)
            SelectAll();
        else
            DeselectAll();
        // The pieces whose selection changed show it at once: the shell opens its menu on this
        // press, and the release may never come here.
        RebuildBoard();
        Compose();
        Present();
        CopyToHost();
    }
    FPainter.HoldStill();
    return answer;
}

void TSpriteDraw::MouseDownOnPiece(TShiftState shift, TMouseButton button, int col, int row, int x,
                                   int y) {
    TPiece& p = Piece(row, col);
    bool groupTurned = false;
    FGesture = TNoGesture{};
    // What the gesture changes becomes one step of the history when it ends.
    FHistory.Begin(FPieces);
    if (shift & ssCtrl) {
        if (button == TMouseButton::mbLeft) {
            p.Selected = p.Selected ? 0 : 1;
        }
    } else if (button == TMouseButton::mbLeft) {
        if (p.Selected) {
            TPieceDrag drag;
            CollectSelection(x, y, drag.Selection);
            FGesture = std::move(drag);
        } else if (!p.IsPlaced()) {
            FHotButton = -1;
            FGesture = TPieceDrag{{Sat(int64_t(x) - p.X), Sat(int64_t(y) - p.Y)}, {}, false};
            BringToFront(col, row);
            DrawContinue = true;
            InstallIdle();
            DeselectAll();
        } else {
            FGesture = TGroupDrag{};
            FHotButton = -1;
            CollectGroup(col, row, FGroupList, x, y);
            BringGroupToFront(FGroupList);
            DrawContinue = true;
            InstallIdle();
            DeselectAll();
        }
        if (OnPiecesClick) OnPiecesClick(&FHost, col, row);
    } else if (button == TMouseButton::mbRight) {
        // A right press only lets go of a selected piece; turning may be switched off, but
        // letting go may not.
        if (p.Selected) {
            p.Selected = 0;
        } else if (!NoPieceRotation) {
            if (!p.IsPlaced()) {
                BringToFront(col, row);
                p.Rotation = p.Rotation == 3 ? 0 : uint8_t(p.Rotation + 1);
            } else {
                RotateGroup(col, row, x, y);  // redraws by itself
                groupTurned = true;
            }
            if (OnPiecesRotate) OnPiecesRotate(&FHost, col, row);
        }
    }
    // A turn ends with its press.
    if (std::holds_alternative<TNoGesture>(FGesture)) CommitStep();
    if (!groupTurned) {
        RebuildBoard();
        Repaint();
    }
}

void TSpriteDraw::MoveHeld(TPieceDrag& drag, int x, int y) {
    drag.Moved = true;
    TPiece& cur = Piece(FCur.Row, FCur.Col);
    if (cur.Selected) {
        MoveList(x, y, drag.Selection);
        return;
    }
    // Held far from its middle, a piece would otherwise follow the pointer to the edge with
    // all but a sliver of its box, perhaps only the transparent surround, beyond it.
    const TSelectedPiece held[] = {{FCur.Row, FCur.Col, 0, 0}};
    const TPoint by =
        ShiftInReach(held, int64_t(x) - drag.Grab.X - cur.X, int64_t(y) - drag.Grab.Y - cur.Y);
    cur.X = Sat(int64_t(cur.X) + by.X);
    cur.Y = Sat(int64_t(cur.Y) + by.Y);
}

void TSpriteDraw::MouseMove(TSender sender, TShiftState shift, int x, int y) {
    if (FPieces.Empty()) return;
    const int cx = std::min(std::max(x, kReachMargin), Width() - kReachMargin);
    const int cy = std::min(std::max(y, kReachMargin), Height() - kReachMargin);

    if (ShowButtons && std::holds_alternative<TNoGesture>(FGesture))
        FHotButton = ButtonAt(cx, cy) < 0 ? -1 : 0;

    if (FHotButton == -1) {
        if (auto* drag = std::get_if<TPieceDrag>(&FGesture)) {
            MoveHeld(*drag, cx, cy);
            const TPiece& cur = Piece(FCur.Row, FCur.Col);
            if (OnPiecesDrag) OnPiecesDrag(&FHost, FCur.Col, FCur.Row, cur.X, cur.Y);
            DrawContinue = true;
            FFrameDue = true;
            InstallIdle();
        } else if (auto* group = std::get_if<TGroupDrag>(&FGesture)) {
            group->Moved = true;
            MoveList(cx, cy, FGroupList);
            FFrameDue = true;
        } else if (auto* band = std::get_if<TBandDrag>(&FGesture); band && !band->Right) {
            band->End = {cx, cy};
            band->Moved = true;
            InstallIdle();
            DrawContinue = true;
            FFrameDue = true;
        }
    }
    // The host's own handler sees the mouse where it really is.
    RaiseLast(FPreviousMouseMove, sender, shift, x, y);
}

void TSpriteDraw::MouseUp(TSender sender, TMouseButton button, TShiftState shift, int x, int y) {
    if (FPieces.Empty()) return;
    TNotifyEvent command;
    if (FHotButton != -1) {
        const auto* press = std::get_if<TButtonPress>(&FGesture);
        if (ShowButtons && press != nullptr) command = ButtonCommand(press->Index);
        FHotButton = -1;
    } else if (const auto* drag = std::get_if<TPieceDrag>(&FGesture)) {
        if (drag->Moved) {
            if (const std::optional<TPoint> place = SnapPiece()) {
                TPiece& cur = Piece(FCur.Row, FCur.Col);
                cur.X = place->X;
                cur.Y = place->Y;
                if (OnPiecesInRightPlace) OnPiecesInRightPlace(&FHost, FCur.Col, FCur.Row);
            }
            DrawContinue = false;
            RemoveIdle();
        }
        FGesture = TNoGesture{};
        Repaint();
    } else if (const auto* band = std::get_if<TBandDrag>(&FGesture); band && band->Moved) {
        const TPoint start = band->Start, end = band->End;
        for (int k = 0; k < FPieces.Count(); ++k) {
            TPiece& p = FPieces.ByIndex(k);
            // A piece that edges only hides is never selected unseen.
            if (p.IsPlaced() || (!FHidden.empty() && FHidden[static_cast<size_t>(k)])) continue;
            if (p.X >= start.X && p.X < end.X && p.Y >= start.Y && p.Y < end.Y) p.Selected = 1;
        }
        DrawContinue = false;
        RemoveIdle();
        FGesture = TNoGesture{};
        RebuildBoard();
        Repaint();
    } else if (const auto* group = std::get_if<TGroupDrag>(&FGesture)) {
        if (group->Moved) {
            if (const std::optional<TPoint> place = SnapGroup()) {
                MoveListBy(FCur.Col, FCur.Row, FGroupList, place->X, place->Y);
                if (OnPiecesInRightPlace) OnPiecesInRightPlace(&FHost, FCur.Col, FCur.Row);
            }
        }
        RebuildBoard();
        FGesture = TNoGesture{};
        Repaint();
        EmptyList(FGroupList);
        DrawContinue = false;
        RemoveIdle();
    }

    FGesture = TNoGesture{};
    DrawContinue = false;
    RemoveIdle();
    CommitStep();
    if (FPreviousMouseUp) {
        const TMouseUpEvent previous = FPreviousMouseUp;
        previous(sender, button, shift, x, y);
    }

    // The win handler and a button's command (which may open another game) may each destroy
    // the play field, so only one of them runs, and last.
    if (const std::optional<TSender> winner = WinnerAfterMove())
        RaiseWin(*winner);
    else
        RaiseLast(command, TSender(this));
}

std::optional<TSender> TSpriteDraw::WinnerAfterMove() {
    if (!TimeTrialMode) return CheckWin() ? std::optional<TSender>(this) : std::nullopt;
    FWon = IsWon();
    if (!FWon || FTickCount <= 0) return std::nullopt;
    SetCurrentPiece(0, 0);
    FClockTimer->SetEnabled(false);
    return TSender(&FHost);
}

void TSpriteDraw::RaiseWin(TSender winner) const {
    RaiseLast(OnWin, winner);
}

// ---- Snapping and turning -------------------------------------------------------------------

std::optional<TPoint> TSpriteDraw::SnapPiece() {
    return Snap(nullptr);
}

std::optional<TPoint> TSpriteDraw::SnapGroup() {
    return Snap(&FGroupList);
}

std::optional<TPoint> TSpriteDraw::Snap(const TSelectedPieces* skip) {
    if (!FPieces.Contains(FCur.Row, FCur.Col)) return std::nullopt;
    const auto skipped = [skip](int r, int c) {
        return skip != nullptr && std::any_of(skip->begin(), skip->end(), [&](const auto& e) {
                   return e.Row == r && e.Col == c;
               });
    };
    TPiece& p = Piece(FCur.Row, FCur.Col);
    const TPoint cp = RotatedCorner(FCur.Row, FCur.Col);
    // Only the four neighbours can qualify; they are tried in the order a walk of the grid
    // row by row meets them, so the first that qualifies is the same whatever the grid's size.
    static constexpr int kRowMajor[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
    for (const auto& step : kRowMajor) {
        const int r = FCur.Row + step[0], c = FCur.Col + step[1];
        if (!FPieces.Contains(r, c) || skipped(r, c)) continue;
        TPiece& n = Piece(r, c);
        if (n.Rotation != p.Rotation) continue;
        const TPoint cn = RotatedCorner(r, c);
        const int64_t px = int64_t(n.X) + cp.X - cn.X;
        const int64_t py = int64_t(n.Y) + cp.Y - cn.Y;
        if (Within(p.X, px, JigsawMagnet) && Within(p.Y, py, JigsawMagnet)) {
            n.Placed = 1;
            p.Placed = 1;
            return TPoint{Sat(px), Sat(py)};
        }
    }
    return std::nullopt;
}

void TSpriteDraw::RotateGroup(int col, int row, int x, int y, bool clockwise) {
    CollectGroup(col, row, FGroupList, x, y);
    BringGroupToFront(FGroupList);
    TurnGroup(FGroupList, col, row, clockwise);
    RebuildBoard();
    Repaint();
    EmptyList(FGroupList);
}

void TSpriteDraw::TurnGroup(std::span<const TSelectedPiece> group, int col, int row,
                            bool clockwise) {
    TPiece& pressed = Piece(row, col);
    pressed.Rotation = uint8_t((pressed.Rotation % 4 + (clockwise ? 1 : 3)) % 4);
    const TPoint c = RotatedCorner(row, col);
    const int64_t px = pressed.X, py = pressed.Y;
    const uint8_t turn = pressed.Rotation;
    for (const TSelectedPiece& e : group) {
        TPiece& p = Piece(e.Row, e.Col);
        p.Rotation = turn;
        const TPoint own = RotatedCorner(e.Row, e.Col);
        p.X = Sat(px + own.X - c.X);
        p.Y = Sat(py + own.Y - c.Y);
    }
}

bool TSpriteDraw::TurnByKey(int x, int y, bool clockwise) {
    if (FPieces.Empty() || FSolve.Running() || NoPieceRotation || FWon) return false;
    const int cols = FPieces.Cols();
    // The pieces to turn, one per group, each with its group (itself alone when loose): a
    // group turns once, however many of its pieces are selected.
    struct TTurn {
        TPieceHit Piece;
        TSelectedPieces Group;
    };
    std::vector<TTurn> turns;
    const auto add = [&](int c, int r) {
        TTurn t{{c, r}, {{r, c, 0, 0}}};
        if (Piece(r, c).IsPlaced()) GatherGroup(c, r, t.Group);
        turns.push_back(std::move(t));
    };
    std::vector<uint8_t> taken(static_cast<size_t>(FPieces.Count()), 0);
    for (int r = 0; r < FPieces.Rows(); ++r) {
        for (int c = 0; c < cols; ++c) {
            if (!Piece(r, c).Selected || taken[size_t(r * cols + c)]) continue;
            add(c, r);
            for (const TSelectedPiece& e : turns.back().Group)
                taken[size_t(e.Row * cols + e.Col)] = 1;
        }
    }
    if (turns.empty()) {
        const std::optional<TPieceHit> hit = PieceAt(x, y);
        if (!hit) return false;
        add(hit->Col, hit->Row);
    }
    // Each turn brings its piece, or its group, to the front, the later over the earlier: all
    // of them are brought in one pass over the z-order, so that turning thousands of selected
    // pieces costs no more than a few passes over the board.
    TSelectedPieces inTurn;
    for (TTurn& t : turns) {
        TPiece& p = Piece(t.Piece.Row, t.Piece.Col);
        if (p.IsPlaced()) {
            TurnGroup(t.Group, t.Piece.Col, t.Piece.Row, clockwise);
            SortForFront(t.Group);
            inTurn.insert(inTurn.end(), t.Group.begin(), t.Group.end());
        } else {
            p.Rotation = uint8_t((p.Rotation % 4 + (clockwise ? 1 : 3)) % 4);
            inTurn.push_back(t.Group.front());
        }
    }
    BringToFrontInTurn(inTurn);
    FPainter.MarkStale();
    RebuildBoard();
    Repaint();
    if (OnPiecesRotate) OnPiecesRotate(&FHost, turns.front().Piece.Col, turns.front().Piece.Row);
    return true;
}

// ---- Winning, the clock and pausing ---------------------------------------------------------

bool TSpriteDraw::IsWon() const {
    if (FPieces.Empty() || !FPieces.Contains(FCur.Row, FCur.Col)) return false;
    for (const TPiece& p : FPieces)
        if (!p.IsPlaced()) return false;
    const TPiece& ref = Piece(FCur.Row, FCur.Col);
    const int64_t ox = int64_t(ref.X) - ref.HomeX;
    const int64_t oy = int64_t(ref.Y) - ref.HomeY;
    // Every piece lies where the picture puts it beside the reference, on both axes: two
    // joined halves side by side at the same height are not the picture.
    for (const TPiece& p : FPieces)
        if (int64_t(p.X) - p.HomeX != ox || int64_t(p.Y) - p.HomeY != oy) return false;
    return true;
}

bool TSpriteDraw::CheckWin() {
    FWon = IsWon();
    if (!FWon) return false;
    SetCurrentPiece(0, 0);
    FClockTimer->SetEnabled(false);
    FSolve.SetTicking(false);
    RemoveIdle();
    return true;
}

void TSpriteDraw::SetCurrentPiece(int col, int row) {
    // The board was built without the old current piece, which now rests.
    if (col != FCur.Col || row != FCur.Row) FPainter.MarkStale();
    FCur.Col = col;
    FCur.Row = row;
}

// A normal game counts up and stops at INT32_MAX. A time trial counts down, and the loss comes one
// tick after zero is reached: from 1, one tick reports 0 and the next raises OnLose, unless the
// puzzle is solved by then.
void TSpriteDraw::ClockTick() {
    bool won = false;
    bool lost = false;
    if (!TimeTrialMode) {
        if (FTickCount < INT32_MAX) ++FTickCount;
    } else {
        won = IsWon();
        if (FTickCount > 0) {
            if (won)
                FClockTimer->SetEnabled(false);
            else
                --FTickCount;
        } else if (FTickCount == 0) {
            SetCurrentPiece(0, 0);
            FClockTimer->SetEnabled(false);
            lost = !won;
        }
    }
    FTicks = FTickCount;
    const TSender timer = FClockTimer.get();
    // Runs before the win or loss is raised, and OnWin or OnLose is read afterwards, so this
    // handler must leave the play field alive.
    if (OnTicks) OnTicks(timer, FTickCount);
    if (won)
        RaiseLast(OnWin, timer);
    else if (lost)
        RaiseLast(OnLose, timer);
}

void TSpriteDraw::TogglePause() {
    FPaused = !FPaused;
    FClockTimer->SetEnabled(!FPaused);
    FSolve.SetTicking(!FPaused);
    if (SilentPause) return;
    DrawPauseFrame();
}

void TSpriteDraw::DrawPauseFrame() {
    TBitmap32& frame = FPainter.Frame();
    FPainter.DrawBackground(frame);
    FPainter.FrameReplaced();
    if (!FPaused) {
        NeedModelSprites();
        const TPaintState state = PaintState();
        for (int r = 0; r < FPieces.Rows(); ++r)
            for (int c = 0; c < FPieces.Cols(); ++c) FPainter.DrawLive(frame, r, c, state);
    } else {
        static const std::string kText = "Paused";
        constexpr int kSize = 36;
        constexpr TColor32 kYellow = 0xFFFFFF00;
        // In the middle of what is shown, at the view's scale.
        const int size = std::max(int(std::lround(kSize * FPainter.View().Scale)), 1);
        const TSize extent = FHost.TextExtent(kText, size);
        FHost.TextOut(frame, frame.Width() / 2 - extent.Width / 2,
                      frame.Height() / 2 - extent.Height / 2, kText, size, kYellow);
    }
    Present();
}

// ---- Keys and selection ---------------------------------------------------------------------

void TSpriteDraw::KeyDown(int key) {
    if (FPieces.Empty()) return;
    int dx = 0;
    int dy = 0;
    switch (key) {
        case VK_LEFT:
            dx = -4;
            break;
        case VK_UP:
            dy = -4;
            break;
        case VK_RIGHT:
            dx = 4;
            break;
        case VK_DOWN:
            dy = 4;
            break;
        default:
            return;
    }
    FHistory.Begin(FPieces);
    TSelectedPieces selection;
    CollectSelection(100, 100, selection);
    if (!selection.empty()) {
        MoveList(100 + dx, 100 + dy, selection);
    } else {
        const auto placed = std::find_if(FPieces.begin(), FPieces.end(),
                                         [](const TPiece& p) { return p.IsPlaced(); });
        if (placed != FPieces.end()) {
            const int k = static_cast<int>(placed - FPieces.begin());
            CollectGroup(k % FPieces.Cols(), k / FPieces.Cols(), FGroupList, 100, 100);
            MoveList(100 + dx, 100 + dy, FGroupList);
            EmptyList(FGroupList);
            FPainter.MarkStale();
        }
    }
    CommitStep();
    Redraw();
}

void TSpriteDraw::SelectAll() {
    for (int k = 0; k < FPieces.Count(); ++k) {
        TPiece& p = FPieces.ByIndex(k);
        if (!FHidden.empty() && FHidden[static_cast<size_t>(k)]) continue;
        if (!p.IsPlaced() && p.Selected != 1) {
            p.Selected = 1;
            FPainter.MarkStale();
        }
    }
}

void TSpriteDraw::DeselectAll() {
    for (TPiece& p : FPieces)
        if (!p.IsPlaced() && p.Selected != 0) {
            p.Selected = 0;
            FPainter.MarkStale();
        }
}

// ---- On-board buttons -----------------------------------------------------------------------

int TSpriteDraw::ButtonAt(int x, int y) const {
    for (size_t i = 0; i < ButtonList.size(); ++i) {
        const TBoardButton& b = ButtonList[i];
        if (x >= b.Left && int64_t(x) < int64_t(b.Left) + b.Width && y >= b.Top &&
            int64_t(y) < int64_t(b.Top) + b.Height) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

TNotifyEvent TSpriteDraw::ButtonCommand(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= ButtonList.size()) return {};
    switch (ButtonList[static_cast<size_t>(index)].Command) {
        case bcOpenGame:
            return DoOpenGame;
        case bcSaveGame:
            return DoSaveGame;
        case bcExit:
            return DoExitGame;
        case bcAbout:
            return DoAbout;
        case bcHelp:
            return DoHelpGame;
        case bcShowPicture:
            return DoShowPicture;
        default:
            return {};
    }
}

}  // namespace jigsaw
