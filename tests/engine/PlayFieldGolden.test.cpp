// One frame of the play field compared pixel for pixel with a stored picture: a board picture
// smaller than the field, resting pieces in every turn, a selected piece and a held group with
// its halos. When a change to drawing is
// intended, regenerate the picture with
//   JIGSAW_UPDATE_GOLDEN=1 build/tests/engine/playfield_tests --gtest_filter='PlayFieldGolden.*'
// look at tests/engine/golden/play-field.png and commit it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/GoldenPicture.h"
#include "engine/PlayFieldFixture.h"
#include "graphics/Png.h"

namespace jigsaw {
namespace {

const std::string kGolden = std::string(JIGSAW_TEST_SOURCE_DIR) + "/golden/play-field.png";

// A board of soft stripes, smaller than the field so the workspace colour shows beside it.
std::string WriteBoardPicture() {
    TBitmap32 board(220, 150);
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x)
            board.SetPixel(x, y, ((x + y) / 12) % 2 ? Color32(40, 90, 60) : Color32(50, 105, 70));
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("jigsaw-playfield-golden-" + std::to_string(getpid()) + ".png");
    const std::vector<uint8_t> png = EncodePng(board);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    return path.string();
}

TBitmap32 Render() {
    test::TGame game(4, 3, 240, 170);
    const std::string board = WriteBoardPicture();
    game.Param.BackgroundName = board;
    // Joined groups, each an anchor and the members placed beside it, with their turns; piece
    // (1, 2) alone is loose.
    struct TMember {
        int row, col, nrow, ncol;
    };
    struct TGroup {
        int x, y, turn;
        std::vector<TMember> members;
    } groups[] = {
        {8, 8, 0, {{0, 0, 0, 0}, {0, 1, 0, 0}}},
        {150, 4, 1, {{0, 2, 0, 2}, {0, 3, 0, 2}}},
        {6, 70, 0, {{1, 0, 1, 0}, {2, 0, 1, 0}}},
        {70, 96, 3, {{1, 1, 1, 1}, {2, 1, 1, 1}}},
        {168, 84, 2, {{1, 3, 1, 3}, {2, 3, 1, 3}, {2, 2, 2, 3}}},
    };
    for (const TGroup& g : groups) {
        for (const TMember& m : g.members) {
            TPieceState& s = game.State(m.row, m.col);
            s.Rotation = uint8_t(g.turn);
            s.Placed = 1;
            if (m.row == m.nrow && m.col == m.ncol) {
                s.X = g.x;
                s.Y = g.y;
            } else {
                game.Join(m.row, m.col, m.nrow, m.ncol, g.turn);
            }
        }
    }
    game.State(1, 2).X = 112;
    game.State(1, 2).Y = 40;
    game.State(1, 2).Rotation = 3;
    game.Build();
    std::filesystem::remove(board);
    TSpriteDraw& f = game.F();
    // The first group held and dragged down over the board; meanwhile the player selects every
    // loose piece (the shell's Ctrl+A).
    const TPoint held = game.Inside(0, 0);
    game.Press(held.X, held.Y);
    game.Host.Move(held.X + 40, held.Y + 30);
    f.SelectAll();
    game.IdleFrame();
    return f.BackBuffer();
}

TEST(PlayFieldGolden, BoardRestingSelectedAndHeldPieces) {
    test::ExpectGoldenPicture(Render(), kGolden);
}

}  // namespace
}  // namespace jigsaw
