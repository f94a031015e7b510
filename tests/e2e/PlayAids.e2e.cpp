// The play aids of the real player under Xvfb, through its keys and the mouse: undo and redo of
// a drop and of a join, gathering the edge pieces, tidying up (at full size and zoomed in) and
// the guide picture. What the aids did is read back from games saved through the Save dialog.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "E2ESupport.h"

namespace jigsaw::e2e {
namespace {

constexpr const char* kTitle = "Play Aids";
constexpr int kScreenWidth = 1024, kScreenHeight = 768;
constexpr int kStatusBar = 30;  // below the board

struct TArea {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    [[nodiscard]] bool Meets(const TArea& o) const {
        return Left < o.Right && o.Left < Right && Top < o.Bottom && o.Top < Bottom;
    }
};

TArea AreaOf(const TPieceView& p) {
    return {p.X, p.Y, p.X + p.ShownWidth(), p.Y + p.ShownHeight()};
}

bool OnTheBorder(const TSavedView& game, const TPieceView& p) {
    return p.Row == 0 || p.Col == 0 || p.Row == game.PiecesY - 1 || p.Col == game.PiecesX - 1;
}

// The pairs of pieces (as indices) among `chosen` whose areas meet.
std::vector<std::pair<size_t, size_t>> Overlaps(const TSavedView& game,
                                                const std::vector<size_t>& chosen) {
    std::vector<std::pair<size_t, size_t>> pairs;
    for (size_t a = 0; a < chosen.size(); ++a)
        for (size_t b = a + 1; b < chosen.size(); ++b)
            if (AreaOf(game.Pieces[chosen[a]]).Meets(AreaOf(game.Pieces[chosen[b]])))
                pairs.emplace_back(chosen[a], chosen[b]);
    return pairs;
}

std::string Where(const TSavedView& game, size_t k) {
    const TPieceView& p = game.Pieces[k];
    return "piece " + std::to_string(p.Row) + "," + std::to_string(p.Col) + " at " +
           std::to_string(p.X) + "," + std::to_string(p.Y) + " (" + std::to_string(p.ShownWidth()) +
           " x " + std::to_string(p.ShownHeight()) + ")";
}

// Every piece where it lies in `expected`, joined as it is there.
void ExpectSamePlaces(const TSavedView& actual, const TSavedView& expected, const char* what) {
    ASSERT_EQ(actual.Pieces.size(), expected.Pieces.size());
    for (size_t k = 0; k < actual.Pieces.size(); ++k) {
        EXPECT_EQ(actual.Pieces[k].X, expected.Pieces[k].X) << what << ": " << Where(actual, k);
        EXPECT_EQ(actual.Pieces[k].Y, expected.Pieces[k].Y) << what << ": " << Where(actual, k);
        EXPECT_EQ(actual.Pieces[k].Placed, expected.Pieces[k].Placed)
            << what << ": " << Where(actual, k);
    }
}

// One game of a picture with hard edges and many colours, cut into 20 to 30 pieces that are
// never turned, on a plain board in a window that fills the screen; the player's own File menu
// saves it.
class PlayAidsE2E : public ::testing::Test {
  protected:
    void StartGame() {
        QImage picture(1200, 900, QImage::Format_RGB32);
        QPainter painter(&picture);
        for (int y = 0; y < 900; y += 60)
            for (int x = 0; x < 1200; x += 60)
                painter.fillRect(x, y, 60, 60,
                                 QColor::fromHsv((x / 60 * 37 + y / 60 * 23) % 360, 200, 220));
        painter.end();
        const std::string jpeg = FRun.Path("pattern.jpg");
        ASSERT_TRUE(picture.save(QString::fromStdString(jpeg), "JPEG", 95));
        const std::string manifest = FRun.Path("project.json");
        {
            std::ofstream out(manifest);
            out << R"({"Title": ")" << kTitle << R"(", "WindowStyle": 15, "Menus": [],
                       "NoPieceRotation": true,
                       "Pictures": [{"ID": 1, "Name": "Pattern", "File": ")"
                << jpeg
                << R"("}], "PieceRanges": [{"PictureID": 1, "MinPieces": 20, "MaxPieces": 30}]})";
        }
        ASSERT_TRUE(PackManifest(manifest, FRun.Path("aids.prj")));
        FRun.Start(JIGSAW_PLAYER, {QString::fromStdString(FRun.Path("aids.prj"))});
        ASSERT_TRUE(WaitForWindow(std::string("^") + kTitle + "$"));
        FTop = WaitForPlayArea();
        ASSERT_GT(FTop, 0);
        FStart = Save("start.jsw");
        ASSERT_GE(FStart.Pieces.size(), 20u);
    }

    void TearDown() override {
        if (!FRun.Running()) return;
        Key("Escape");
        if (WaitForWindows(std::string("^") + kTitle + "$", 2, 5000)) Key("Return");
        FRun.WaitForExit(5000);
    }

    TSavedView Save(const std::string& file) {
        SaveThroughTheDialog("alt+f", "s", file, FRun);
        return ReadSaved(FRun.Path(file));
    }

    // Whether a press at the centre of piece `k` of `game` picks it: at the start the z-order
    // runs column by column, so no piece before it in that order may lie there.
    [[nodiscard]] bool Pickable(const TSavedView& game, size_t k) const {
        auto z = [&](const TPieceView& p) { return p.Col * game.PiecesY + p.Row; };
        const TPieceView& p = game.Pieces[k];
        const int cx = p.CentreX(), cy = p.CentreY();
        if (cx < 20 || cy < 20 || cx > kScreenWidth - 20 ||
            FTop + cy > kScreenHeight - kStatusBar - 20)
            return false;
        for (const TPieceView& q : game.Pieces)
            if (z(q) < z(p) && cx >= q.X - 8 && cx < q.X + q.ShownWidth() + 8 && cy >= q.Y - 8 &&
                cy < q.Y + q.ShownHeight() + 8)
                return false;
        return true;
    }

    // Drags piece `k` of the start by (dx, dy) board pixels at 100 %.
    void DragPiece(size_t k, int dx, int dy) {
        const TPieceView& p = FStart.Pieces[k];
        Drag(p.CentreX(), FTop + p.CentreY(), p.CentreX() + dx, FTop + p.CentreY() + dy);
    }

    TPlayerRun FRun;
    int FTop = 0;
    TSavedView FStart;
};

TEST_F(PlayAidsE2E, ADropUndoneGoesBackWhereItWasAndRedoneComesAgain) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    // A piece that can be gripped, dragged to where no neighbour of it lies, so that it does
    // not join.
    std::optional<size_t> grip;
    for (size_t k = 0; k < FStart.Pieces.size() && !grip; ++k)
        if (Pickable(FStart, k)) grip = k;
    ASSERT_TRUE(grip) << "no piece to grip";
    const TPieceView& p = FStart.Pieces[*grip];
    const int dx = p.CentreX() > kScreenWidth / 2 ? -97 : 97;
    const int dy = FTop + p.CentreY() > kScreenHeight / 2 ? -53 : 53;
    DragPiece(*grip, dx, dy);
    Grab("drop-1-dropped");
    const TSavedView dropped = Save("dropped.jsw");
    ASSERT_NE(dropped.Pieces[*grip].X, p.X) << "the drag did not move the piece";

    Key("ctrl+z");
    Grab("drop-2-undone");
    ExpectSamePlaces(Save("undone.jsw"), FStart, "undone");
    Key("ctrl+y");
    Grab("drop-3-redone");
    ExpectSamePlaces(Save("redone.jsw"), dropped, "redone");
}

TEST_F(PlayAidsE2E, AnUndoneJoinPartsThePiecesAndRedoJoinsThemAgain) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    // A piece and its right-hand neighbour, which can be gripped, dragged to where it joins
    // the first one.
    std::optional<size_t> still, moved;
    for (size_t k = 0; k < FStart.Pieces.size() && !moved; ++k) {
        const TPieceView& a = FStart.Pieces[k];
        if (a.Col + 1 >= FStart.PiecesX || !Pickable(FStart, k + 1)) continue;
        const TPieceView& b = FStart.Pieces[k + 1];
        const int x = a.X + b.HomeX - a.HomeX, y = a.Y + b.HomeY - a.HomeY;
        const int cx = x + b.ShownWidth() / 2, cy = FTop + y + b.ShownHeight() / 2;
        if (cx < 5 || cy < FTop + 5 || cx > kScreenWidth - 5 || cy > kScreenHeight - kStatusBar - 5)
            continue;
        still = k;
        moved = k + 1;
    }
    ASSERT_TRUE(moved) << "no pair of neighbours to join";
    const TPieceView& a = FStart.Pieces[*still];
    const TPieceView& b = FStart.Pieces[*moved];
    DragPiece(*moved, a.X + b.HomeX - a.HomeX - b.X, a.Y + b.HomeY - a.HomeY - b.Y);
    Grab("join-1-joined");
    const TSavedView joined = Save("joined.jsw");
    ASSERT_TRUE(joined.Pieces[*still].Placed && joined.Pieces[*moved].Placed)
        << "the drop did not join " << Where(joined, *still) << " and " << Where(joined, *moved);
    EXPECT_EQ(joined.Pieces[*moved].X - joined.Pieces[*still].X, b.HomeX - a.HomeX);
    EXPECT_EQ(joined.Pieces[*moved].Y - joined.Pieces[*still].Y, b.HomeY - a.HomeY);

    Key("ctrl+z");
    Grab("join-2-undone");
    const TSavedView parted = Save("parted.jsw");
    EXPECT_FALSE(parted.Pieces[*still].Placed) << Where(parted, *still);
    EXPECT_FALSE(parted.Pieces[*moved].Placed) << Where(parted, *moved);
    ExpectSamePlaces(parted, FStart, "undone");

    Key("ctrl+shift+z");
    Grab("join-3-redone");
    ExpectSamePlaces(Save("rejoined.jsw"), joined, "redone");
}

// The layout aids: the keys that come first (a zoom, or none), the aid's key, and which pieces
// it lays out apart from one another.
struct TLayoutCase {
    const char* Name;
    const char* Before;
    const char* Aid;
    bool EdgesOnly;  // only the edge pieces are laid out, the rest stay where they lie
};

const TLayoutCase kLayoutCases[] = {
    {"EdgePieces", "", "e", true},
    {"TidyUp", "", "t", false},
    {"TidyUpByColour", "", "shift+t", false},
    {"EdgePiecesZoomedIn", "ctrl+plus ctrl+plus", "e", true},
    {"TidyUpZoomedIn", "ctrl+plus ctrl+plus", "t", false},
};

class PlayAidsLayoutE2E : public PlayAidsE2E, public ::testing::WithParamInterface<TLayoutCase> {};

TEST_P(PlayAidsLayoutE2E, LaysThePiecesOutApartAndUndoGivesThemBack) {
    const TLayoutCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const std::string name = c.Name;
    if (*c.Before) Key(c.Before);
    Grab(name + "-1-before");
    Key(c.Aid);
    Pause(300);
    Grab(name + "-2-laid-out");
    const TSavedView laid = Save(name + ".jsw");
    ASSERT_EQ(laid.Pieces.size(), FStart.Pieces.size());

    std::vector<size_t> chosen;
    for (size_t k = 0; k < laid.Pieces.size(); ++k)
        if (!c.EdgesOnly || OnTheBorder(laid, laid.Pieces[k])) chosen.push_back(k);
    for (const auto& [a, b] : Overlaps(laid, chosen))
        ADD_FAILURE() << Where(laid, a) << " overlaps " << Where(laid, b);
    // The board is cut for the window's play area, and the few pieces fit on it: none grows
    // it.
    const int boardWidth = kScreenWidth, boardHeight = kScreenHeight - FTop - kStatusBar;
    for (size_t k : chosen) {
        const TPieceView& p = laid.Pieces[k];
        EXPECT_GE(p.X, 0) << Where(laid, k);
        EXPECT_GE(p.Y, 0) << Where(laid, k);
        EXPECT_LE(p.X + p.ShownWidth(), boardWidth) << Where(laid, k);
        EXPECT_LE(p.Y + p.ShownHeight(), boardHeight) << Where(laid, k);
    }
    size_t movedCount = 0;
    for (size_t k = 0; k < laid.Pieces.size(); ++k) {
        const bool moved =
            laid.Pieces[k].X != FStart.Pieces[k].X || laid.Pieces[k].Y != FStart.Pieces[k].Y;
        movedCount += moved;
        if (c.EdgesOnly && !OnTheBorder(laid, laid.Pieces[k])) {
            EXPECT_FALSE(moved) << "not an edge piece: " << Where(laid, k);
        }
    }
    EXPECT_GT(movedCount, 0u) << "nothing was laid out";

    Key("ctrl+z");
    Grab(name + "-3-undone");
    ExpectSamePlaces(Save(name + "-undone.jsw"), FStart, "undone");
}

INSTANTIATE_TEST_SUITE_P(Aids, PlayAidsLayoutE2E, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PlayAidsE2E, TheGuidePictureShowsFaintlyWhereThePictureGoesAndHides) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const QImage off = Grab("guide-1-off");
    Key("g");
    Pause(300);
    const QImage on = Grab("guide-2-on");
    Key("g");
    Pause(300);
    const QImage again = Grab("guide-3-off-again");

    // Where the empty board showed, the guide lays a faint picture over the grey: a change of
    // at most about a fifth of the picture's colour, over the size of the solved picture, in
    // the middle of the board (across the whole width; between the menu bar and the status
    // bar, whose height the fonts decide).
    int solvedWidth = 0, solvedHeight = 0;
    for (const TPieceView& p : FStart.Pieces) {
        solvedWidth = std::max(solvedWidth, p.HomeX + p.Width);
        solvedHeight = std::max(solvedHeight, p.HomeY + p.Height);
    }
    long grey = 0, changed = 0, strong = 0;
    TArea seen{kScreenWidth, kScreenHeight, 0, 0};
    for (int y = FTop; y < kScreenHeight - kStatusBar; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            if (off.pixel(x, y) != kEmptyBoard) continue;
            ++grey;
            const QRgb c = on.pixel(x, y);
            if (c == kEmptyBoard) continue;
            ++changed;
            seen = {std::min(seen.Left, x), std::min(seen.Top, y), std::max(seen.Right, x + 1),
                    std::max(seen.Bottom, y + 1)};
            const int most = std::max({std::abs(qRed(c) - qRed(kEmptyBoard)),
                                       std::abs(qGreen(c) - qGreen(kEmptyBoard)),
                                       std::abs(qBlue(c) - qBlue(kEmptyBoard))});
            strong += most > 60;
        }
    ASSERT_GT(grey, 1000) << "no empty board to see the guide on";
    ASSERT_GT(changed, grey / 20) << "the guide does not show";
    EXPECT_EQ(strong, 0) << "the guide is not faint";
    const std::string shown = std::to_string(seen.Left) + "," + std::to_string(seen.Top) + " - " +
                              std::to_string(seen.Right) + "," + std::to_string(seen.Bottom);
    EXPECT_NEAR(seen.Right - seen.Left, solvedWidth, 3) << shown;
    EXPECT_NEAR(seen.Bottom - seen.Top, solvedHeight, 3) << shown;
    EXPECT_NEAR(seen.Left + seen.Right, kScreenWidth, 3) << shown;
    EXPECT_NEAR((seen.Top + seen.Bottom) / 2, FTop + (kScreenHeight - FTop - kStatusBar) / 2, 15)
        << shown;
    // Hidden again, the board is as it was.
    long differ = 0;
    for (int y = FTop; y < kScreenHeight - kStatusBar; ++y)
        for (int x = 0; x < kScreenWidth; ++x) differ += off.pixel(x, y) != again.pixel(x, y);
    EXPECT_EQ(differ, 0) << "the guide does not hide";
}

}  // namespace
}  // namespace jigsaw::e2e
