// The soak: a game of about 300 pieces played to the end through the play field's own input -
// drags, turns, band selections and the moves of what they select, pauses, and saves that are
// opened again as the Open saved game command rebuilds them - while the clock runs and the
// game's sounds play on the silent output. The live heap must stay flat once the game is under
// way, and the game must be won.
//
// JIGSAW_SOAK_SECONDS (0 when not set) stretches the game over that many seconds with moves that
// solve nothing in between; without it every move of its own kind is made a few times.

#include <gtest/gtest.h>
#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <vector>

// Under AddressSanitizer the heap is the sanitizer's: its runtime tells what is allocated (GCC
// ships no header for the call, so it is declared here).
#if defined(__SANITIZE_ADDRESS__)
#define JIGSAW_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define JIGSAW_SOAK_ASAN 1
#endif
#endif
#ifdef JIGSAW_SOAK_ASAN
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "SoundFixtures.h"
#include "engine/PlayFieldFixture.h"
#include "persist/JigsawFile.h"
#include "sound/SoundHost.h"
#include "sound/VxMediaPlayerCollection.h"
#include "sound/WaveFile.h"
#include "sound/WaveMix.h"

namespace jigsaw {
namespace {

using test::TManualClock;
using test::TTestHost;
using test::TTestIdle;

// Bytes the program holds on its heap now (what the sanitizer's allocator has handed out and
// not yet had back, without what it keeps in quarantine).
size_t LiveHeapBytes() {
#ifdef JIGSAW_SOAK_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    // Large blocks are mapped on their own and counted apart from the arena's; which kind a
    // block of a given size is changes as the allocator adapts, so both are counted.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

constexpr int kFieldWidth = 1280;
constexpr int kFieldHeight = 741;
// Where the assembled picture lies, and the strip to its right where loose pieces are kept.
constexpr int kPictureLeft = 40;
constexpr int kPictureTop = 40;
constexpr int kLooseLeft = 760;

class TSoak {
  public:
    TSoak() : FRandom(20261218) {
        // The picture's height is chosen so that the cut comes nearest 300 pieces from below.
        int best = 0;
        for (int height = 480; height >= 360; height -= 4) {
            const TGridMetrics grid = FindScaleForPieceCount(250, 300, 640, height);
            if (grid.Cols * grid.Rows > best) {
                best = grid.Cols * grid.Rows;
                FScale = grid.Scale;
                FPicture = test::GradientPicture(640, height);
            }
        }
        FEnvironment.Timers = &FClock;
        FEnvironment.Idle = &FIdle;
        FEnvironment.Ask = [](const std::string&) { return true; };
        SetUpSounds();
        TJigsawSpriteCreator creator(FPicture);
        creator.SetScale(FScale);
        creator.RandomSource = [this](int32_t n) {
            return std::uniform_int_distribution<int32_t>(0, n - 1)(FRandom);
        };
        Cut(creator);
    }

    TSpriteDraw& F() { return *FField; }
    int Joined() { return static_cast<int>(AnchorGroup().size()); }
    int Total() { return FField->PiecesTotal(); }
    bool WonRaised() const { return FWonRaised; }
    int Snaps() const { return FSnaps; }

    // --- The moves that solve: the first piece turned upright and put where the picture is to
    // lie, then one piece after another turned like its neighbour in the picture and put beside
    // it (a piece of another group brings its group along).
    bool PlaceAnchor() {
        if (!TurnTo(0, 0, 0)) return false;
        const TPiece& a = P(0, 0);
        return DragTo(0, 0, a.HomeX + kPictureLeft, a.HomeY + kPictureTop, Jitter());
    }

    bool SolveOne() {
        const std::set<int> group = AnchorGroup();
        std::vector<std::pair<int, int>> frontier;  // (piece, its neighbour in the group)
        for (int k : group)
            for (int n : Neighbours(k))
                if (!group.contains(n)) frontier.emplace_back(n, k);
        std::shuffle(frontier.begin(), frontier.end(), FRandom);
        for (auto [k, g] : frontier) {
            const int r = k / Cols(), c = k % Cols();
            if (!PressPoint(r, c)) continue;
            const TPiece& n = P(g / Cols(), g % Cols());
            if (!TurnTo(r, c, n.Rotation)) continue;
            const TPoint cp = F().RotatedCorner(r, c),
                         cn = F().RotatedCorner(g / Cols(), g % Cols());
            if (DragTo(r, c, n.X + cp.X - cn.X, n.Y + cp.Y - cn.Y, Jitter()) &&
                AnchorGroup().size() > group.size())
                return true;
        }
        // Every piece that could join lies under others: one on top is moved aside.
        return ShuffleOne();
    }

    // --- The moves that solve nothing.
    // Every loose piece lying where the picture is to be goes to the strip on the right.
    void ClearThePicturesPlace() {
        for (int k = 0; k < Total(); ++k) {
            const int r = k / Cols(), c = k % Cols();
            const TPiece& p = P(r, c);
            if (p.Placed || p.X >= kLooseLeft - 20) continue;
            if (PressPoint(r, c)) (void)DragTo(r, c, LooseX(r, c), LooseY(r, c));
        }
    }
    // A loose piece on top of the others moved to another place among them.
    bool ShuffleOne() {
        for (int attempt = 0; attempt < 200; ++attempt) {
            const int x = Uniform(kLooseLeft, kFieldWidth - 10), y = Uniform(10, kFieldHeight - 10);
            const std::optional<TPieceHit> hit = F().PieceAt(x, y);
            if (!hit || P(hit->Row, hit->Col).Placed) continue;
            return DragTo(hit->Row, hit->Col, LooseX(hit->Row, hit->Col),
                          LooseY(hit->Row, hit->Col));
        }
        return false;
    }
    // A quarter turn of a loose piece.
    void TurnOne() {
        for (int attempt = 0; attempt < 200; ++attempt) {
            const int x = Uniform(kLooseLeft, kFieldWidth - 10), y = Uniform(10, kFieldHeight - 10);
            const std::optional<TPieceHit> hit = F().PieceAt(x, y);
            if (!hit || P(hit->Row, hit->Col).Placed) continue;
            Click(x, y, TMouseButton::mbRight);
            return;
        }
    }
    // A band drawn from an empty place below the picture over some loose pieces; what it
    // selected is moved a little, then let go with a right press on the empty board.
    void BandSelection() {
        std::optional<TPoint> start;
        for (int attempt = 0; attempt < 200 && !start; ++attempt) {
            const TPoint at{Uniform(kLooseLeft - 60, kLooseLeft - 10),
                            Uniform(560, kFieldHeight - 60)};
            if (!F().PieceAt(at.X, at.Y)) start = at;
        }
        if (!start) return;
        F().MouseDown(&FHost, 0, start->X, start->Y, TMouseButton::mbLeft);
        const TPoint end{std::min(start->X + 260, kFieldWidth - 10), kFieldHeight - 10};
        FHost.Move((start->X + end.X) / 2, (start->Y + end.Y) / 2);
        FIdle.Run();
        FHost.Move(end.X, end.Y);
        FIdle.Run();
        FHost.Up(end.X, end.Y);
        std::vector<int> selected;
        for (int k = 0; k < Total(); ++k)
            if (P(k / Cols(), k % Cols()).Selected) selected.push_back(k);
        if (!selected.empty()) MoveSelection(selected);
        const std::optional<TPoint> empty = EmptyPoint();
        if (empty) Click(empty->X, empty->Y, TMouseButton::mbRight);
        // A piece of the selection that snapped to a neighbour while it moved is placed, and
        // the press on the empty board lets go of loose pieces only: a right press on the
        // piece itself lets go of it.
        for (int k : selected) {
            const int r = k / Cols(), c = k % Cols();
            if (!P(r, c).Selected) continue;
            EXPECT_TRUE(P(r, c).Placed);
            if (const std::optional<TPoint> at = PressPoint(r, c))
                Click(at->X, at->Y, TMouseButton::mbRight);
            EXPECT_FALSE(P(r, c).Selected);
        }
    }
    // A pause: the clock stands still while the game is paused, and goes on afterwards.
    void Pause() {
        F().TogglePause();
        ASSERT_TRUE(F().Paused());
        const int32_t ticks = F().Ticks();
        for (int i = 0; i < 3; ++i) FClock.Fire(1000);
        EXPECT_EQ(F().Ticks(), ticks);
        F().TogglePause();
        ASSERT_FALSE(F().Paused());
        FClock.Fire(1000);
        EXPECT_EQ(F().Ticks(), ticks + 1);
    }
    // The game saved to a saved-game file's bytes and opened again: the play field is rebuilt
    // from the file, cut afresh from the picture, and the clock goes on where it was.
    void SaveAndLoad() {
        TJigsawFile saved;
        saved.PiecesX = F().PiecesX();
        saved.PiecesY = F().PiecesY();
        saved.Difficulty = 4.0f;
        saved.Ticks = F().Ticks();
        saved.AppPath = "soak";
        saved.ImageID = 1;
        saved.SetPieces(F().Pieces());
        const std::vector<uint8_t> bytes = saved.SaveToBytes();
        TJigsawFile opened;
        opened.LoadFromBytes(bytes);
        ASSERT_TRUE(AcceptJigsawFile(opened, "soak", saved.PiecesX, saved.PiecesY, 1));
        ASSERT_TRUE(RestorableGrid(opened, MetricsForScale(FScale)));
        opened.Bitmap = FPicture;
        TJigsawSpriteCreator creator(opened);
        creator.SetScale(FScale);
        const std::vector<TPieceState> before = States();
        Cut(creator);
        EXPECT_EQ(States(), before);
        F().SetTicks(opened.Ticks);
    }
    void Tick() {
        FClock.Fire(1000);
        FSounds->ProcessNotifications();
    }

  private:
    void SetUpSounds() {
        FOutput = TAudioOutput::CreateSilent();
        FSounds = std::make_unique<TSoundHost>(FOutput);
        FMix = std::make_unique<TWaveMix>(FOutput);
        FChannels = std::make_unique<TVxMediaPlayerCollection>();
        FChannels->SetParent(FSounds.get());
        FChannels->SetWaveMix(FMix.get());
        auto wave = [this](double frequency) -> TVxMediaPlayer& {
            TVxMediaPlayer& channel = FChannels->Add();
            channel.SetSoundFormat(sfWAV);
            channel.LoadFromBytes(
                WriteWaveFile(kOutputRate, 1, test::Sine(frequency, 0.15, kOutputRate, 1, 8000)));
            return channel;
        };
        FClick = &wave(880);
        FTurn = &wave(660);
        FSnap = &wave(440);
        const std::vector<uint8_t> music = test::EncodeMpeg(220, 1.0, 22050, 1);
        if (!music.empty()) {
            TVxMediaPlayer& background = FChannels->Add();
            background.SetSoundFormat(sfMP3);
            background.LoadFromBytes(music);
            background.SetContinue(true);
            background.Play();
        }
    }

    void Cut(TJigsawSpriteCreator& creator) {
        creator.BevelPoly = &FBevel;
        creator.PlayWidth = kFieldWidth;
        creator.PlayHeight = kFieldHeight;
        creator.CreatePieces();
        FField.reset();
        FField = std::make_unique<TSpriteDraw>(FHost, FParam, creator, FEnvironment);
        FField->BevelPoly = &FBevel;
        FField->JigsawMagnet = 7;
        FField->OnPiecesClick = [this](TSender, int, int) { FClick->Play(); };
        FField->OnPiecesRotate = [this](TSender, int, int) { FTurn->Play(); };
        FField->OnPiecesInRightPlace = [this](TSender, int, int) {
            ++FSnaps;
            FSnap->Play();
        };
        FField->OnWin = [this](TSender) { FWonRaised = true; };
        FField->SetTicks(0);
        FField->Repaint();
    }

    int Cols() { return F().PiecesX(); }
    int Rows() { return F().PiecesY(); }
    const TPiece& P(int r, int c) { return F().Pieces()[r][size_t(c)]; }
    int Uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(FRandom);
    }
    // An offset within the magnet's reach, so that snapping does the last pixels.
    TPoint Jitter() { return {Uniform(-3, 3), Uniform(-3, 3)}; }
    std::vector<TPieceState> States() {
        std::vector<TPieceState> states;
        for (const TPiece& p : F().Pieces()) states.push_back(p.State());
        return states;
    }

    std::vector<int> Neighbours(int k) {
        const int r = k / Cols(), c = k % Cols();
        std::vector<int> n;
        if (r > 0) n.push_back(k - Cols());
        if (r + 1 < Rows()) n.push_back(k + Cols());
        if (c > 0) n.push_back(k - 1);
        if (c + 1 < Cols()) n.push_back(k + 1);
        return n;
    }
    // Whether two neighbours lie joined: both placed, turned alike, and one where the other
    // puts it.
    bool LieJoined(int a, int b) {
        const TPiece& p = P(a / Cols(), a % Cols());
        const TPiece& q = P(b / Cols(), b % Cols());
        if (!p.Placed || !q.Placed || p.Rotation != q.Rotation) return false;
        const TPoint cp = F().RotatedCorner(a / Cols(), a % Cols());
        const TPoint cq = F().RotatedCorner(b / Cols(), b % Cols());
        return p.X - q.X == cp.X - cq.X && p.Y - q.Y == cp.Y - cq.Y;
    }
    // The pieces joined to the first piece, the picture growing round it.
    std::set<int> AnchorGroup() {
        std::set<int> group{0};
        if (!P(0, 0).Placed) return group;
        std::vector<int> open{0};
        while (!open.empty()) {
            const int k = open.back();
            open.pop_back();
            for (int n : Neighbours(k))
                if (!group.contains(n) && LieJoined(k, n)) {
                    group.insert(n);
                    open.push_back(n);
                }
        }
        return group;
    }

    // A point where a press picks piece (r, c), nothing lying over it there.
    std::optional<TPoint> PressPoint(int r, int c) {
        const TPiece& p = P(r, c);
        const bool turned = p.Rotation % 2 == 1;
        const int w = turned ? p.Height : p.Width, h = turned ? p.Width : p.Height;
        for (int y = p.Y + h / 2, dy = 0; dy < h; dy += 3, y = p.Y + (h / 2 + dy) % h)
            for (int x = p.X + w / 2, dx = 0; dx < w; dx += 3, x = p.X + (w / 2 + dx) % w) {
                if (x < 5 || y < 5 || x > kFieldWidth - 5 || y > kFieldHeight - 5) continue;
                const std::optional<TPieceHit> hit = F().PieceAt(x, y);
                if (hit && hit->Row == r && hit->Col == c) return TPoint{x, y};
            }
        return std::nullopt;
    }
    std::optional<TPoint> EmptyPoint() {
        for (int attempt = 0; attempt < 500; ++attempt) {
            const TPoint at{Uniform(10, kFieldWidth - 10), Uniform(10, kFieldHeight - 10)};
            if (!F().PieceAt(at.X, at.Y)) return at;
        }
        return std::nullopt;
    }
    int LooseX(int r, int c) {
        const TPiece& p = P(r, c);
        return Uniform(kLooseLeft, kFieldWidth - std::max(p.Width, p.Height) - 5);
    }
    int LooseY(int r, int c) {
        const TPiece& p = P(r, c);
        return Uniform(5, kFieldHeight - std::max(p.Width, p.Height) - 5);
    }

    void Click(int x, int y, TMouseButton button) {
        F().MouseDown(&FHost, 0, x, y, button);
        FHost.Up(x, y, button);
    }
    // Right presses on piece (r, c) until it lies turned `rotation` times.
    bool TurnTo(int r, int c, uint8_t rotation) {
        for (int turns = 0; P(r, c).Rotation != rotation; ++turns) {
            const std::optional<TPoint> at = PressPoint(r, c);
            if (!at || turns == 4) return false;
            Click(at->X, at->Y, TMouseButton::mbRight);
        }
        return true;
    }
    // Piece (r, c) dragged so that its corner comes to (x, y) plus `offset`, with a frame
    // after each step, as a hand would drag it.
    bool DragTo(int r, int c, int x, int y, TPoint offset = {0, 0}) {
        const std::optional<TPoint> at = PressPoint(r, c);
        if (!at) return false;
        const TPiece& p = P(r, c);
        const TPoint grab{at->X - p.X, at->Y - p.Y};
        const TPoint to{x + offset.X + grab.X, y + offset.Y + grab.Y};
        if (to.X < 5 || to.Y < 5 || to.X > kFieldWidth - 5 || to.Y > kFieldHeight - 5) return false;
        const TPieceHit hit = F().MouseDown(&FHost, 0, at->X, at->Y, TMouseButton::mbLeft);
        if (hit.Row != r || hit.Col != c) return false;
        constexpr int kSteps = 5;
        for (int i = 1; i <= kSteps; ++i) {
            FHost.Move(at->X + (to.X - at->X) * i / kSteps, at->Y + (to.Y - at->Y) * i / kSteps);
            FIdle.Run();
        }
        FHost.Up(to.X, to.Y);
        return true;
    }
    // The selected pieces moved together by a small step that keeps all of them on the field.
    void MoveSelection(const std::vector<int>& selected) {
        const int k = selected.front();
        const std::optional<TPoint> at = PressPoint(k / Cols(), k % Cols());
        if (!at) return;
        int left = kFieldWidth, top = kFieldHeight, right = 0, bottom = 0;
        for (int s : selected) {
            const TPiece& p = P(s / Cols(), s % Cols());
            const int size = std::max(p.Width, p.Height);
            left = std::min(left, p.X);
            top = std::min(top, p.Y);
            right = std::max(right, p.X + size);
            bottom = std::max(bottom, p.Y + size);
        }
        const int dx = std::clamp(Uniform(-40, 40), kLooseLeft - left, kFieldWidth - 5 - right);
        const int dy = std::clamp(Uniform(-40, 40), 5 - top, kFieldHeight - 5 - bottom);
        F().MouseDown(&FHost, 0, at->X, at->Y, TMouseButton::mbLeft);
        FHost.Move(at->X + dx / 2, at->Y + dy / 2);
        FIdle.Run();
        FHost.Move(at->X + dx, at->Y + dy);
        FIdle.Run();
        FHost.Up(at->X + dx, at->Y + dy);
    }

    std::mt19937 FRandom;
    TBitmap32 FPicture;
    float FScale = 1.0f;
    TTestHost FHost{kFieldWidth, kFieldHeight};
    TManualClock FClock;
    TTestIdle FIdle;
    TPlayFieldEnvironment FEnvironment;
    TSpriteDrawParam FParam;
    TBevelPoly FBevel;
    std::shared_ptr<TAudioOutput> FOutput;
    std::unique_ptr<TSoundHost> FSounds;
    std::unique_ptr<TWaveMix> FMix;
    std::unique_ptr<TVxMediaPlayerCollection> FChannels;
    TVxMediaPlayer* FClick = nullptr;
    TVxMediaPlayer* FTurn = nullptr;
    TVxMediaPlayer* FSnap = nullptr;
    std::unique_ptr<TSpriteDraw> FField;
    bool FWonRaised = false;
    int FSnaps = 0;
};

TEST(Soak, AGameOfThreeHundredPiecesIsPlayedToTheEnd) {
    const char* setting = std::getenv("JIGSAW_SOAK_SECONDS");
    const double seconds = setting != nullptr ? std::atof(setting) : 0.0;
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };

    TSoak soak;
    const int total = soak.Total();
    ASSERT_GE(total, 280);
    ASSERT_LE(total, 300);
    soak.ClearThePicturesPlace();
    ASSERT_TRUE(soak.PlaceAnchor());

    // The moves that solve nothing come between those that do, so that the pieces joined keep
    // pace with the time; each kind is made at least a few times in any case.
    std::vector<size_t> heap;  // the live heap at each quarter of the game
    int moves = 0, fillers = 0, stuck = 0;
    while (!soak.WonRaised()) {
        const double behind =
            seconds > 0 ? double(soak.Joined()) / total - elapsed() / seconds : 0.0;
        const bool filler = (seconds > 0 && behind > 0) || moves % 20 == 0;
        if (filler) {
            switch (fillers++ % 5) {
                case 0:
                    soak.ShuffleOne();
                    break;
                case 1:
                    soak.TurnOne();
                    break;
                case 2:
                    soak.BandSelection();
                    break;
                case 3:
                    soak.Pause();
                    break;
                default:
                    soak.SaveAndLoad();
                    break;
            }
        } else if (!soak.SolveOne()) {
            ASSERT_LT(++stuck, 500) << "no piece could be joined";
        }
        soak.Tick();
        ++moves;
        const size_t quarter = size_t(4 * soak.Joined() / total);
        if (quarter > heap.size()) heap.push_back(LiveHeapBytes());
        // A game that does not come to its end: by its moves, or when it keeps pace with a
        // time, by that time (a fast machine makes many more moves in it).
        if (seconds > 0)
            ASSERT_LT(elapsed(), 2 * seconds + 60) << soak.Joined() << " of " << total << " joined";
        else
            ASSERT_LT(moves, 20000) << soak.Joined() << " of " << total << " joined";
    }

    EXPECT_TRUE(soak.F().Won());
    EXPECT_TRUE(soak.F().IsWon());
    EXPECT_EQ(soak.F().PiecesLeft(), 0);
    EXPECT_GE(soak.Snaps(), total - 1);
    EXPECT_GT(soak.F().Ticks(), 0);
    // From the first quarter of the game on, the heap holds the same: the pieces, the frames and
    // the sounds, however often they were moved, drawn, played, saved and rebuilt.
    ASSERT_GE(heap.size(), 3u);
    for (size_t i = 1; i < heap.size(); ++i)
        EXPECT_LT(double(heap[i]), double(heap[0]) * 1.1 + 8.0 * (1 << 20))
            << "quarter " << i + 1 << ": " << heap[i] << " bytes against " << heap[0];
    std::cout << "soak: " << total << " pieces in " << moves << " moves over " << elapsed()
              << " s; live heap " << heap.front() / 1024 << " KiB at the first quarter, "
              << heap.back() / 1024 << " KiB at the end\n";
}

}  // namespace
}  // namespace jigsaw
