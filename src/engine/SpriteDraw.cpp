#include "engine/SpriteDraw.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "base/Exception.h"
#include "base/Files.h"
#include "base/Numbers.h"
#include "engine/JigsawSpriteCreator.h"
#include "engine/SpriteHelpers.h"
#include "graphics/ImageCodecs.h"
#include "graphics/Jpeg.h"

namespace jigsaw {

namespace {

// Stands in for the application's timers where none are lent (a play field drawn by a tool):
// it keeps its settings and never fires.
class TInertTimer final : public ITimer {
  public:
    int Interval() const override { return FInterval; }
    void SetInterval(int milliseconds) override { FInterval = milliseconds; }
    bool Enabled() const override { return FEnabled; }
    void SetEnabled(bool enabled) override { FEnabled = enabled; }
    void SetOnTimer(std::function<void()>) override {}

  private:
    int FInterval = 1000;
    bool FEnabled = false;
};

class TInertTimerFactory final : public ITimerFactory {
  public:
    std::unique_ptr<ITimer> CreateTimer() override { return std::make_unique<TInertTimer>(); }
};

// The z-order holds columns and rows as 16-bit values.
constexpr int kMaxGridSide = std::numeric_limits<uint16_t>::max();

// The part of a background picture that can show on a board of width x height play-field
// pixels, enlarged by the ratio with the linear filter: its top-left part, or its middle when
// it is centred. Only that part is enlarged, so a huge picture costs no more than the board.
TBitmap32 AtPixelRatio(TBitmap32 picture, float ratio, bool centred, int width, int height) {
    if (!(ratio > 1.0f) || picture.Empty()) return picture;
    const int needW = int(std::ceil(width / double(ratio)));
    const int needH = int(std::ceil(height / double(ratio)));
    const int w = std::min(picture.Width(), needW), h = std::min(picture.Height(), needH);
    if (w <= 0 || h <= 0) return picture;
    // A picture that covers the board shows its top-left part whatever the style.
    if (picture.Width() >= needW && picture.Height() >= needH) centred = false;
    const int x = centred ? (picture.Width() - w) / 2 : 0;
    const int y = centred ? (picture.Height() - h) / 2 : 0;
    TBitmap32 enlarged(int(std::lround(w * double(ratio))), int(std::lround(h * double(ratio))));
    picture.SetStretchFilter(sfLinear);
    enlarged.StretchDraw(enlarged.BoundsRect(), {x, y, x + w, y + h}, picture);
    return enlarged;
}

bool FitsZOrder(const TJigsawSpriteCreator& creator) {
    return creator.Cols() <= kMaxGridSide && creator.Rows() <= kMaxGridSide;
}

}  // namespace

// The records are copied with their sprites, so nothing is shared with the creator.
TSpriteDraw::TSpriteDraw(IPlayFieldHost& host, const TSpriteDrawParam& param,
                         const TJigsawSpriteCreator& creator,
                         const TPlayFieldEnvironment& environment)
    : TSpriteDraw(host, param, creator, FitsZOrder(creator) ? creator.Pieces() : TPieces(),
                  creator.ScaledPicture(), environment) {}

TSpriteDraw::TSpriteDraw(IPlayFieldHost& host, const TSpriteDrawParam& param,
                         TJigsawSpriteCreator&& creator, const TPlayFieldEnvironment& environment)
    : TSpriteDraw(host, param, creator, FitsZOrder(creator) ? creator.TakePieces() : TPieces(),
                  creator.TakeScaledPicture(), environment) {}

TSpriteDraw::TSpriteDraw(IPlayFieldHost& host, const TSpriteDrawParam& param,
                         const TJigsawSpriteCreator& creator, TPieces pieces, TBitmap32 solution,
                         const TPlayFieldEnvironment& environment)
    : FHost(host), FEnvironment(environment) {
    if (FEnvironment.Timers == nullptr) {
        FOwnTimers = std::make_unique<TInertTimerFactory>();
        FEnvironment.Timers = FOwnTimers.get();
    }
    FClockTimer = FEnvironment.Timers->CreateTimer();
    FClockTimer->SetInterval(1000);
    FClockTimer->SetEnabled(false);
    FClockTimer->SetOnTimer([this] { ClockTick(); });

    FPieces = std::move(pieces);

    // The rules recompute piece boxes with the size factor rounded, as the board was laid out.
    FHomeMetrics = creator.Metrics();
    FHomeMetrics.Scale = static_cast<float>(Round(FHomeMetrics.Scale));
    FHomeMetrics.Cols = FPieces.Cols();
    FHomeMetrics.Rows = FPieces.Rows();
    FCutMetrics = creator.Metrics();
    FCutMetrics.Cols = FPieces.Cols();
    FCutMetrics.Rows = FPieces.Rows();
    FModelCut.NoPieceRotation = creator.NoPieceRotation;
    FModelCut.DrawOutline = creator.DrawOutline;
    FModelCut.OutlineColor = creator.OutlineColor;
    FModelSpritesMissing = creator.GeometryOnly && !FPieces.Empty();

    FZPos.reserve(static_cast<size_t>(FPieces.Count()));
    for (int c = 0; c < FPieces.Cols(); ++c)
        for (int r = 0; r < FPieces.Rows(); ++r)
            FZPos.push_back({static_cast<uint16_t>(c), static_cast<uint16_t>(r)});

    FSolutionBitmap = std::move(solution);
    // The frame is composed whole before it is first shown.
    FPainter.Start(FHost.Width(), FHost.Height());
    FPainter.SetView(FHost.View(), FHomeMetrics, FCutMetrics);
    FBoardAt = {(Width() - FSolutionBitmap.Width()) / 2, (Height() - FSolutionBitmap.Height()) / 2};

    if (!param.BackgroundName.empty())
        LoadBackgroundFile(param.BackgroundName);
    else
        SetBoard(param, Width(), Height());
    // Last, so that a background that fails to load leaves the host as it was.
    TakeHost();
}

TSpriteDraw::~TSpriteDraw() {
    // The view's cut is stopped and joined first: nothing of it outlives the play field.
    FViewCut.reset();
    FHost.OnMouseMove = std::move(FPreviousMouseMove);
    FHost.OnMouseUp = std::move(FPreviousMouseUp);
    FHost.OnViewChanged = std::move(FPreviousViewChanged);
    RemoveIdle();
    FHost.ReleaseFrame(FPainter.Frame());
}

void TSpriteDraw::TakeHost() {
    FPreviousMouseMove = std::move(FHost.OnMouseMove);
    FPreviousMouseUp = std::move(FHost.OnMouseUp);
    FPreviousViewChanged = std::move(FHost.OnViewChanged);
    FHost.OnViewChanged = [this] { ViewChanged(); };
    FHost.OnMouseMove = [this](TSender sender, TShiftState shift, int x, int y) {
        MouseMove(sender, shift, x, y);
    };
    FHost.OnMouseUp = [this](TSender sender, TMouseButton button, TShiftState shift, int x, int y) {
        MouseUp(sender, button, shift, x, y);
    };
}

void TSpriteDraw::SetBoard(const TSpriteDrawParam& param, int width, int height) {
    if (Banding()) FGesture = TNoGesture{};
    FPainter.SetSize(width, height);
    if (!param.BackgroundStream) return;

    TBitmap32 picture = DecodeJpeg(*param.BackgroundStream);
    BackgroundStyle = param.BackgroundStyle;
    // A stretched picture is stretched onto the board whatever its size.
    if (BackgroundStyle != bsStretched)
        picture = AtPixelRatio(std::move(picture), param.PixelRatio, BackgroundStyle == bsCentered,
                               Width(), Height());
    LayStyledBackground(std::move(picture));
}

void TSpriteDraw::LayStyledBackground(TBitmap32 picture) {
    using enum TPlayFieldPainter::TBackgroundLayout;
    const int width = Width(), height = Height();
    if (picture.Empty()) return;
    // A picture that covers the play area is shown as it is, from its top-left corner.
    if (picture.Width() >= width && picture.Height() >= height) {
        FPainter.LayBackground(std::move(picture), blAt, {0, 0});
        return;
    }
    switch (BackgroundStyle) {
        case bsTopLeft:
            FPainter.LayBackground(std::move(picture), blAt, {0, 0});
            break;
        case bsCentered: {
            const TPoint at{(width - picture.Width()) / 2, (height - picture.Height()) / 2};
            FPainter.LayBackground(std::move(picture), blAt, at);
            break;
        }
        case bsTiled:
            FPainter.LayBackground(std::move(picture), blTiled, {0, 0});
            break;
        case bsStretched: {
            // Stretching costs too much to repeat at every rebuild of the board: this style
            // alone keeps a board-sized picture.
            TBitmap32 stretched(width, height);
            DrawStretched(stretched, picture);
            FPainter.LayBackground(std::move(stretched), blAt, {0, 0});
            break;
        }
        default:
            break;
    }
}

void TSpriteDraw::LoadBackgroundFile(const std::string& fileName) {
    TakeBackgroundPicture(DecodeImage(ReadFileBytes(fileName)));
}

void TSpriteDraw::TakeBackgroundPicture(TBitmap32 picture) {
    // A picture smaller than the play area lies at its top-left corner on the workspace
    // colour, so the board never shows what was drawn there before; a larger one is copied as
    // it is.
    if (picture.Width() >= Width() && picture.Height() >= Height()) picture.SetDrawMode(dmOpaque);
    FPainter.LayBackground(std::move(picture), TPlayFieldPainter::blAt, {0, 0});
}

void TSpriteDraw::SetBackgroundName(const std::string& fileName) {
    LoadBackgroundFile(fileName);
    RebuildBoard();
    Repaint();
}

void TSpriteDraw::SetBackgroundStream(std::span<const uint8_t> jpeg) {
    TakeBackgroundPicture(DecodeJpeg(jpeg));
    RebuildBoard();
    Repaint();
}

void TSpriteDraw::SetOnPiecesDraw(TPiecesDrawEvent handler) {
    FOnPiecesDraw = std::move(handler);
    InstallIdle();
}

const TSelectedPieces& TSpriteDraw::SelectionList() const noexcept {
    static const TSelectedPieces kNone;
    const auto* drag = std::get_if<TPieceDrag>(&FGesture);
    return drag != nullptr ? drag->Selection : kNone;
}

void TSpriteDraw::SetIndexX(int32_t value) {
    if (value >= 0 && value < FPieces.Cols()) FIndexX = value;
}

void TSpriteDraw::SetIndexY(int32_t value) {
    if (value >= 0 && value < FPieces.Rows()) FIndexY = value;
}

int32_t TSpriteDraw::PiecesLeft() const {
    return static_cast<int32_t>(std::count_if(FPieces.begin(), FPieces.end(),
                                              [](const TPiece& p) { return !p.IsPlaced(); }));
}

void TSpriteDraw::SetTicks(int32_t value) {
    FTicks = value;
    FTickCount = value;
    FClockTimer->SetEnabled(true);
}

void TSpriteDraw::InstallIdle() {
    if (FEnvironment.Idle == nullptr || FIdleInstalled) return;
    FIdleInstalled = true;
    FEnvironment.Idle->InstallIdleHandler([this] { return IdleRedraw(); });
}

void TSpriteDraw::RemoveIdle() {
    if (FEnvironment.Idle == nullptr || !FIdleInstalled) return;
    FIdleInstalled = false;
    FEnvironment.Idle->RemoveIdleHandler();
}

// ---- Geometry -------------------------------------------------------------------------------

TSize TSpriteDraw::DisplaySize(const TPiece& p) {
    if (p.Rotation % 2 == 1) return {p.Height, p.Width};
    return {p.Width, p.Height};
}

bool TSpriteDraw::AreNeighbours(int row1, int col1, int row2, int col2) {
    return (row1 == row2 && (col1 - col2 == 1 || col2 - col1 == 1)) ||
           (col1 == col2 && (row1 - row2 == 1 || row2 - row1 == 1));
}

TPieceBox TSpriteDraw::HomeRect(int row, int col) const {
    if (!FPieces.Contains(row, col)) return {};
    return PieceRect(row, col, Piece(row, col).Edges(), FHomeMetrics);
}

TPoint TSpriteDraw::RotatedCorner(int row, int col) const {
    if (!FPieces.Contains(row, col)) return {0, 0};
    const TPieceBox box = HomeRect(row, col);
    switch (Piece(row, col).Rotation % 4) {
        case 1:
            return {HomeRect(FPieces.Rows() - 1, col).Bottom - box.Bottom,
                    box.Left - HomeRect(row, 0).Left};
        case 2:
            return {HomeRect(row, FPieces.Cols() - 1).Right - box.Right,
                    HomeRect(FPieces.Rows() - 1, col).Bottom - box.Bottom};
        case 3:
            return {box.Top - HomeRect(0, col).Top,
                    HomeRect(row, FPieces.Cols() - 1).Right - box.Right};
        default:
            return {box.Left, box.Top};
    }
}

std::optional<TPieceHit> TSpriteDraw::PieceAt(int x, int y) const {
    for (const TZPosEntry& e : FZPos) {
        if (Hidden(e.Row, e.Col)) continue;
        const TPiece& p = Piece(e.Row, e.Col);
        const TSize size = DisplaySize(p);
        const int64_t px = p.X, py = p.Y;
        if (x >= px && x < px + size.Width && y >= py && y < py + size.Height)
            return TPieceHit{e.Col, e.Row};
    }
    return std::nullopt;
}

// ---- Z-order and lists ----------------------------------------------------------------------

void TSpriteDraw::BringToFront(int col, int row) {
    const TZPosEntry entry{static_cast<uint16_t>(col), static_cast<uint16_t>(row)};
    auto it = std::find(FZPos.begin(), FZPos.end(), entry);
    if (it != FZPos.end()) std::rotate(FZPos.begin(), it, it + 1);
}

void TSpriteDraw::SortForFront(TSelectedPieces& list) {
    std::sort(list.begin(), list.end(), [](const TSelectedPiece& a, const TSelectedPiece& b) {
        return a.Row != b.Row ? a.Row > b.Row : a.Col > b.Col;
    });
}

void TSpriteDraw::BringGroupToFront(TSelectedPieces& list) {
    SortForFront(list);
    BringToFrontInTurn(list);
}

void TSpriteDraw::BringToFrontInTurn(std::span<const TSelectedPiece> list) {
    // Bringing each entry to the front in turn leaves the last one brought on top: the
    // entries end in reverse list order, above everything else in its old order.
    std::vector<uint8_t> member(static_cast<size_t>(FPieces.Count()), 0);
    TZPos front;
    front.reserve(FZPos.size());
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (!FPieces.Contains(it->Row, it->Col)) continue;
        uint8_t& m = member[static_cast<size_t>(it->Row * FPieces.Cols() + it->Col)];
        if (m) continue;
        m = 1;
        front.push_back({static_cast<uint16_t>(it->Col), static_cast<uint16_t>(it->Row)});
    }
    for (const TZPosEntry& e : FZPos)
        if (!member[static_cast<size_t>(e.Row * FPieces.Cols() + e.Col)]) front.push_back(e);
    FZPos = std::move(front);
}

void TSpriteDraw::EmptyList(TSelectedPieces& list) {
    // A group let go after the board was built without it rests again: the board must take
    // it back before the next frame.
    if (&list == &FGroupList && !list.empty()) FPainter.MarkStale();
    list.clear();
}

void TSpriteDraw::CollectSelection(int x, int y, TSelectedPieces& list) {
    EmptyList(list);
    for (int r = 0; r < FPieces.Rows(); ++r)
        for (int c = 0; c < FPieces.Cols(); ++c) {
            const TPiece& p = Piece(r, c);
            if (p.Selected == 1)
                list.push_back({r, c, Sat(int64_t(x) - p.X), Sat(int64_t(y) - p.Y)});
        }
}

void TSpriteDraw::GatherGroup(int col, int row, TSelectedPieces& list) {
    if (!FPieces.Contains(row, col)) return;
    const int cols = FPieces.Cols();
    // Which pieces are in the list, by a stamp of this gathering: finding the groups of a
    // large board gathers thousands of times, and must not clear a mark per piece each time.
    if (FGatherMarks.size() != static_cast<size_t>(FPieces.Count()) || ++FGatherStamp == 0) {
        FGatherMarks.assign(static_cast<size_t>(FPieces.Count()), 0);
        FGatherStamp = 1;
    }
    const uint32_t stamp = FGatherStamp;
    for (const TSelectedPiece& e : list)
        if (FPieces.Contains(e.Row, e.Col))
            FGatherMarks[static_cast<size_t>(e.Row * cols + e.Col)] = stamp;

    // Depth first, as a recursion would go: each joining neighbour is appended and its own
    // neighbours are visited before the next neighbour of the piece that found it.
    static constexpr int kSteps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};  // left right up down
    struct TFrame {
        int Row, Col, Next;
    };
    std::vector<TFrame> stack{{row, col, 0}};
    while (!stack.empty()) {
        TFrame& f = stack.back();
        if (f.Next == 4) {
            stack.pop_back();
            continue;
        }
        const int nr = f.Row + kSteps[f.Next][0];
        const int nc = f.Col + kSteps[f.Next][1];
        ++f.Next;
        if (!FPieces.Contains(nr, nc)) continue;
        const TPiece& p = Piece(f.Row, f.Col);
        const TPiece& n = Piece(nr, nc);
        if (!n.IsPlaced()) continue;
        const TPoint cp = RotatedCorner(f.Row, f.Col);
        const TPoint cn = RotatedCorner(nr, nc);
        if (int64_t(n.X) - cn.X != int64_t(p.X) - cp.X ||
            int64_t(n.Y) - cn.Y != int64_t(p.Y) - cp.Y)
            continue;
        uint32_t& seen = FGatherMarks[static_cast<size_t>(nr * cols + nc)];
        if (seen == stamp) continue;
        seen = stamp;
        list.push_back({nr, nc, 0, 0});
        stack.push_back({nr, nc, 0});
    }
}

void TSpriteDraw::CollectGroup(int col, int row, TSelectedPieces& list, int x, int y) {
    EmptyList(list);
    list.push_back({row, col, 0, 0});
    GatherGroup(col, row, list);
    for (TSelectedPiece& e : list) {
        const TPiece& p = Piece(e.Row, e.Col);
        e.DX = Sat(int64_t(x) - p.X);
        e.DY = Sat(int64_t(y) - p.Y);
    }
}

void TSpriteDraw::MoveList(int x, int y, TSelectedPieces& list) {
    if (list.empty()) return;
    // The entries were collected from one point, so one shift takes each to (x - DX, y - DY);
    // it is bounded as a whole, so that the pieces keep their places towards each other.
    const TSelectedPiece& first = list.front();
    const TPiece& ref = Piece(first.Row, first.Col);
    const TPoint shift =
        ShiftInReach(list, int64_t(x) - first.DX - ref.X, int64_t(y) - first.DY - ref.Y);
    for (const TSelectedPiece& e : list) {
        TPiece& p = Piece(e.Row, e.Col);
        p.X = Sat(int64_t(p.X) + shift.X);
        p.Y = Sat(int64_t(p.Y) + shift.Y);
    }
}

TPoint TSpriteDraw::ShiftInReach(std::span<const TSelectedPiece> pieces, int64_t dx,
                                 int64_t dy) const {
    if (pieces.empty()) return {Sat(dx), Sat(dy)};
    // Where a middle may lie on each axis: the band the pointer is held to.
    const int64_t highX = int64_t(Width()) - kReachMargin, highY = int64_t(Height()) - kReachMargin;
    const int64_t lowX = std::min<int64_t>(kReachMargin, highX);
    const int64_t lowY = std::min<int64_t>(kReachMargin, highY);
    int64_t minX = INT64_MAX, maxX = INT64_MIN, minY = INT64_MAX, maxY = INT64_MIN;
    for (const TSelectedPiece& e : pieces) {
        const TPiece& p = Piece(e.Row, e.Col);
        const TSize size = DisplaySize(p);
        const int64_t mx = int64_t(p.X) + size.Width / 2, my = int64_t(p.Y) + size.Height / 2;
        minX = std::min(minX, mx);
        maxX = std::max(maxX, mx);
        minY = std::min(minY, my);
        maxY = std::max(maxY, my);
    }
    // A shift towards an edge goes as far as the middle nearest that edge may; a set that
    // already has a middle beyond an edge (a restored game, a smaller board) may not move
    // further that way, but may always come back.
    auto bound = [](int64_t wanted, int64_t lowest, int64_t highest, int64_t low, int64_t high) {
        const int64_t least = std::min<int64_t>(low - lowest, 0);
        const int64_t most = std::max<int64_t>(high - highest, 0);
        return std::clamp(wanted, least, most);
    };
    return {Sat(bound(dx, minX, maxX, lowX, highX)), Sat(bound(dy, minY, maxY, lowY, highY))};
}

void TSpriteDraw::MoveListBy(int col, int row, TSelectedPieces& list, int x, int y) {
    const TPiece& ref = Piece(row, col);
    const int64_t dx = int64_t(x) - ref.X;
    const int64_t dy = int64_t(y) - ref.Y;
    for (const TSelectedPiece& e : list) {
        TPiece& p = Piece(e.Row, e.Col);
        p.X = Sat(p.X + dx);
        p.Y = Sat(p.Y + dy);
    }
}

}  // namespace jigsaw
