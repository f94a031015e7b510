#pragma once

// A small real game for the play field's tests: a picture cut for real into a few pieces whose
// states the test chooses, a manual clock, an idle hook the test runs by hand, scripted answers
// and a host that records what it was shown.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/JigsawSpriteCreator.h"
#include "engine/ManualClock.h"
#include "engine/SpriteDraw.h"
#include "engine/SpriteHelpers.h"

namespace jigsaw::test {

class TTestIdle final : public IIdleHook {
  public:
    void InstallIdleHandler(TIdleHandler handler) override {
        Handler = std::move(handler);
        ++Installs;
    }
    void RemoveIdleHandler() override { Handler = nullptr; }
    [[nodiscard]] bool Installed() const { return static_cast<bool>(Handler); }
    // One idle call, as the application makes it when no message waits.
    TIdleResult Run() {
        if (!Handler) return TIdleResult::irWait;
        const TIdleHandler handler = Handler;
        return handler();
    }

    TIdleHandler Handler;
    int Installs = 0;
};

// The host control: records presented frames and text, and dispatches mouse moves and releases
// through whatever handlers are installed, as a widget does.
class TTestHost final : public IPlayFieldHost {
  public:
    TTestHost(int width, int height) : FWidth(width), FHeight(height) {}
    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    void Present(const TBitmap32& frame, const TRect& changed) override {
        ++Presents;
        LastChanged = changed;
        if (CheckChanged && Shown.Width() == frame.Width() && Shown.Height() == frame.Height())
            for (int y = 0; y < frame.Height(); ++y)
                for (int x = 0; x < frame.Width(); ++x)
                    if (!changed.Contains(x, y) && frame.Pixel(x, y) != Shown.Pixel(x, y))
                        ++ChangedOutside;
        Shown = frame;
    }
    void CopyToHost(const TBitmap32& frame) override {
        ++Copies;
        Bitmap = frame;
    }
    // The host keeps copies of what it was shown.
    void ReleaseFrame(TBitmap32&) override { ++Releases; }
    // A block font: every character a size / 2 by size box.
    TSize TextExtent(std::string_view text, int size) override {
        return {static_cast<int>(text.size()) * size / 2, size};
    }
    void TextOut(TBitmap32& target, int x, int y, std::string_view text, int size,
                 TColor32 colour) override {
        Texts.push_back({std::string(text), x, y, size, colour});
        const TSize e = TextExtent(text, size);
        target.FillRect({x, y, x + e.Width, y + e.Height}, colour);
    }

    // The whole board at scale 1 until a test gives the host a view of its own.
    TViewPort View() const override { return Viewed ? ViewPort : IPlayFieldHost::View(); }
    void SetView(const TViewPort& view) {
        Viewed = true;
        ViewPort = view;
        if (const std::function<void()> h = OnViewChanged) h();
    }

    void Move(int x, int y, TShiftState shift = 0) {
        if (const TMouseMoveEvent h = OnMouseMove) h(this, shift, x, y);
    }
    void Up(int x, int y, TMouseButton button = TMouseButton::mbLeft, TShiftState shift = 0) {
        if (const TMouseUpEvent h = OnMouseUp) h(this, button, shift, x, y);
    }

    struct TText {
        std::string Text;
        int X, Y, Size;
        TColor32 Colour;
    };
    int Presents = 0;
    int Copies = 0;
    int Releases = 0;
    // Whether to count the pixels that changed outside the rectangle a frame was presented
    // with.
    bool CheckChanged = false;
    long ChangedOutside = 0;
    TRect LastChanged;
    TBitmap32 Shown;
    TBitmap32 Bitmap;
    std::vector<TText> Texts;
    bool Viewed = false;
    TViewPort ViewPort;

  private:
    int FWidth;
    int FHeight;
};

// A picture with a smooth colour gradient, nowhere near black.
inline TBitmap32 GradientPicture(int w, int h) {
    TBitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y,
                       Color32(uint8_t(60 + (x * 3) % 180), uint8_t(60 + (y * 5) % 180),
                               uint8_t(90 + ((x + y) * 2) % 150)));
    return b;
}

// A game on a Cols x Rows cut at size factor 2 (cells of 30 pixels; another factor may be
// given), played on a Width x Height field. States holds every piece's state, row by row; Build
// cuts the pieces from them (as a restored game does) and makes a new play field. Homes, boxes and
// sizes are the cut's own.
class TGame {
  public:
    explicit TGame(int cols = 4, int rows = 3, int width = 400, int height = 300,
                   float scale = 2.0f)
        : Cols(cols), Rows(rows), Scale(scale), Host(width, height) {
        // Edge codes from a fixed sequence, so every run cuts the same pieces.
        TPieces edges(rows, cols);
        int draw = 0;
        AssignEdges(edges, [&draw](int32_t n) { return (draw++ * 7 / 3) % n; });
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                TPieceState s = edges[r][size_t(c)].State();
                s.X = 10 + c * 90;
                s.Y = 10 + r * 90;
                States.push_back(s);
            }
        Environment.Timers = &Clock;
        Environment.Idle = &Idle;
        Environment.Ask = [this](const std::string& text) {
            Questions.push_back(text);
            return Answer;
        };
        Build();
    }

    TPieceState& State(int row, int col) { return States[size_t(row * Cols + col)]; }

    // Cuts the pieces from States and replaces the play field.
    TSpriteDraw& Build() {
        Field.reset();
        TJigsawPieceData file;
        file.Bitmap = GradientPicture(96, 72);
        file.PiecesX = Cols;
        file.PiecesY = Rows;
        file.ArrayData = States;
        TJigsawSpriteCreator creator(file);
        creator.SetScale(Scale);
        creator.BevelPoly = &Bevel;
        creator.NoPieceRotation = NoPieceRotationCut;
        creator.GeometryOnly = GeometryOnlyCut;
        creator.PlayWidth = Host.Width();
        creator.PlayHeight = Host.Height();
        creator.CreatePieces();
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c) {
                const TPiece& p = creator.Pieces()[r][size_t(c)];
                State(r, c).HomeX = p.HomeX;
                State(r, c).HomeY = p.HomeY;
                State(r, c).Width = p.Width;
                State(r, c).Height = p.Height;
            }
        Field = std::make_unique<TSpriteDraw>(Host, Param, creator, Environment);
        Field->BevelPoly = &Bevel;
        return *Field;
    }

    TSpriteDraw& F() { return *Field; }
    const TPiece& P(int row, int col) const { return Field->Pieces()[row][size_t(col)]; }

    // Where piece (row, col) lies correctly beside (nrow, ncol) when both have turn q and the
    // neighbour lies where States says.
    TPoint PlaceBeside(int row, int col, int nrow, int ncol, int q) {
        const TPoint cp = Corner(row, col, q);
        const TPoint cn = Corner(nrow, ncol, q);
        const TPieceState& n = State(nrow, ncol);
        return {n.X + cp.X - cn.X, n.Y + cp.Y - cn.Y};
    }
    // Piece (row, col) put correctly beside (nrow, ncol), both joined.
    void Join(int row, int col, int nrow, int ncol, int q = 0) {
        const TPoint at = PlaceBeside(row, col, nrow, ncol, q);
        State(row, col).X = at.X;
        State(row, col).Y = at.Y;
        State(row, col).Placed = State(nrow, ncol).Placed = 1;
    }
    // Every piece at its home shifted by (dx, dy), joined.
    void Assemble(int dx, int dy) {
        for (TPieceState& s : States) {
            s.X = s.HomeX + dx;
            s.Y = s.HomeY + dy;
            s.Placed = 1;
        }
    }
    // The puzzle assembled but for its last piece, loose 3 pixels right of its place.
    void AssembleButTheLast() {
        Assemble(40, 30);
        States.back().Placed = 0;
        States.back().X += 3;
        Build();
    }
    // The corner of piece (row, col) in turn q, from a play field where every piece has it.
    TPoint Corner(int row, int col, int q) {
        auto& layout = FLayouts[q];
        if (!layout) {
            TGame probe(Cols, Rows, Host.Width(), Host.Height(), Scale);
            for (auto& s : probe.States) s.Rotation = uint8_t(q);
            probe.Build();
            layout = std::make_unique<std::vector<TPoint>>();
            for (int r = 0; r < Rows; ++r)
                for (int c = 0; c < Cols; ++c) layout->push_back(probe.F().RotatedCorner(r, c));
        }
        return (*layout)[size_t(row * Cols + col)];
    }

    // Input, as the shell forwards it.
    TPieceHit Press(int x, int y, TMouseButton button = TMouseButton::mbLeft,
                    TShiftState shift = 0) {
        return Field->MouseDown(&Host, shift, x, y, button);
    }
    // Runs the idle handler once, if installed.
    TIdleResult IdleFrame() { return Idle.Run(); }
    // A press at (x, y), moves to (tx, ty) in steps with a frame after each, and the release.
    void Drag(int x, int y, int tx, int ty, int steps = 4) {
        Press(x, y);
        for (int i = 1; i <= steps; ++i) {
            Host.Move(x + (tx - x) * i / steps, y + (ty - y) * i / steps);
            IdleFrame();
        }
        Host.Up(tx, ty);
    }
    // A point where a press picks piece (row, col): its box's centre when nothing lies over
    // it there, else the nearest such point of the box.
    TPoint Inside(int row, int col) const {
        const TPiece& p = P(row, col);
        const bool turned = p.Rotation % 2 == 1;
        const int w = turned ? p.Height : p.Width, h = turned ? p.Width : p.Height;
        const TPoint centre{p.X + w / 2, p.Y + h / 2};
        TPoint best = centre;
        long bestDistance = -1;
        for (int y = p.Y; y < p.Y + h; ++y)
            for (int x = p.X; x < p.X + w; ++x) {
                const auto hit = Field->PieceAt(x, y);
                if (!hit || hit->Row != row || hit->Col != col) continue;
                const long d =
                    long(x - centre.X) * (x - centre.X) + long(y - centre.Y) * (y - centre.Y);
                if (bestDistance < 0 || d < bestDistance) {
                    best = {x, y};
                    bestDistance = d;
                }
            }
        return best;
    }

    int Cols;
    int Rows;
    float Scale;
    TTestHost Host;
    TManualClock Clock;
    TTestIdle Idle;
    TPlayFieldEnvironment Environment;
    TSpriteDrawParam Param;
    TBevelPoly Bevel;
    bool NoPieceRotationCut = false;
    bool GeometryOnlyCut = false;  // the boxes alone, as for a game first shown scaled
    bool Answer = true;
    std::vector<std::string> Questions;
    std::vector<TPieceState> States;
    std::unique_ptr<TSpriteDraw> Field;

  private:
    std::map<int, std::unique_ptr<std::vector<TPoint>>> FLayouts;
};

}  // namespace jigsaw::test
