// `jigsaw-project cut`: cuts a picture exactly as a game would and lays every piece of one
// quarter turn out on a sheet, bevels drawn, so that a person can look at the cut.

#include <algorithm>
#include <iostream>

#include "Command.h"
#include "GridOptions.h"
#include "Json.h"
#include "ToolFiles.h"
#include "ToolText.h"
#include "base/Exception.h"
#include "base/Random.h"
#include "engine/JigsawSpriteCreator.h"
#include "engine/SpriteHelpers.h"
#include "graphics/ImageCodecs.h"
#include "graphics/Png.h"

namespace jigsaw::tool {
namespace {

constexpr int kGap = 6;
constexpr TColor32 kSheetColour = 0xFF3C4650;

// The puzzle taken apart: every piece at its place in the picture, moved apart by a small gap
// per column and row so that each knob shows in its neighbour's socket. For turn q the whole
// layout is turned with the pieces, so they still interlock on the sheet.
TBitmap32 LayOut(const TJigsawSpriteCreator& creator, int q, const TBevelPoly* bevel) {
    const TPieces& pieces = creator.Pieces();
    // Size of the unturned sheet: a margin on both sides, the scaled picture, and one gap between
    // neighbouring columns. A picture 300 wide in 3 columns gives 12 + 300 + 12 = 324. The height
    // follows the same sum with rows.
    const int w0 = 2 * kGap + creator.ScaledPicture().Width() + (pieces.Cols() - 1) * kGap;
    const int h0 = 2 * kGap + creator.ScaledPicture().Height() + (pieces.Rows() - 1) * kGap;
    // An odd number of quarter turns swaps the sheet's sides.
    TBitmap32 sheet(q % 2 ? h0 : w0, q % 2 ? w0 : h0);
    sheet.Clear(kSheetColour);
    TBitmap32 scratch;
    scratch.SetDrawMode(dmBlend);
    for (int r = 0; r < pieces.Rows(); ++r) {
        for (int c = 0; c < pieces.Cols(); ++c) {
            // A copy, because the place and rotation set below are for this sheet alone and the
            // creator's pieces are const.
            TPiece piece = pieces[r][static_cast<size_t>(c)];
            const int x = kGap + piece.HomeX + c * kGap;
            const int y = kGap + piece.HomeY + r * kGap;
            const int w = piece.Width;
            const int h = piece.Height;
            // Turns the piece's upright box clockwise within the w0 x h0 layout and takes the
            // top-left corner of the result. After one turn the old bottom edge is on the left, so
            // X is measured from there: with h0 = 212, y = 6 and h = 100, X is 106 and Y is the
            // old x. Sizes and offsets here are those of the unturned layout, so w and h must not
            // be swapped for odd turns.
            switch (q) {
                case 1:
                    piece.X = h0 - y - h, piece.Y = x;
                    break;
                case 2:
                    piece.X = w0 - x - w, piece.Y = h0 - y - h;
                    break;
                case 3:
                    piece.X = y, piece.Y = w0 - x - w;
                    break;
                default:
                    piece.X = x, piece.Y = y;
                    break;
            }
            piece.Rotation = static_cast<uint8_t>(q);
            DrawSprite(sheet, scratch, piece, r, c, bevel);
        }
    }
    return sheet;
}

int RunCut(const std::vector<std::string>& args) {
    if (args.empty() || args[0].starts_with("-")) throw EUsage("PICTURE is required");
    const std::string output = OptionValue(args, "-o");
    if (output.empty()) throw EUsage("-o SHEET.png is required");
    int turn = 0;
    if (HasFlag(args, "--turn")) {
        long long q = ParseInteger(OptionValue(args, "--turn"), "--turn");
        if (q < 0 || q > 3) throw EUsage("--turn must be 0, 1, 2 or 3");
        turn = static_cast<int>(q);
    }
    const bool flat = HasFlag(args, "--flat");

    const TBitmap32 picture = DecodeImage(ReadInput(args[0]));
    std::vector<std::string> notes;
    const TGridMetrics grid = ParseGridChoice(args, picture.Width(), picture.Height(), notes);

    TBevelPoly bevel;
    TJigsawSpriteCreator creator(picture);
    if (HasFlag(args, "--seed"))
        RandSeed(static_cast<uint64_t>(ParseInteger(OptionValue(args, "--seed"), "--seed")));
    creator.SetScale(grid.Scale);
    creator.BevelPoly = &bevel;
    creator.FlatPiece = flat;
    creator.PlayWidth = 800;
    creator.PlayHeight = 600;
    creator.CreatePieces();

    WriteOutput(output, EncodePng(LayOut(creator, turn, flat ? nullptr : &bevel)));

    TJson out = TJson::Object();
    out.Set("Scale", static_cast<double>(creator.Scale()));
    out.Set("CellSize", creator.CellSize());
    out.Set("TabSize", creator.TabSize());
    out.Set("Cols", creator.Cols());
    out.Set("Rows", creator.Rows());
    out.Set("Seed", static_cast<unsigned long long>(CurrentRandSeed()));
    out.Set("Sheet", output);
    if (!notes.empty()) out.Set("Notes", NotesJson(notes));
    std::cout << out.Dump() << "\n";
    return 0;
}

const TRegisterCommand kCut(
    {"cut",
     "cut PICTURE (--scale S | --range MIN MAX) [--seed N] [--turn Q] "
     "[--flat] -o SHEET.png",
     RunCut,
     TOOL_TRANSLATE_NOOP(
         "Tool",
         R"(Cuts a picture (JPEG, PNG, BMP or GIF) as a game would, at a size factor or for a range
of piece counts, and draws every piece with its bevel on one PNG sheet, laid out so that the
knobs sit in their sockets. --seed repeats a cut, --turn Q shows the pieces turned Q quarter
turns, --flat draws them without the bevel. Prints the grid and the seed. A factor outside
the player's, 0.25 to 77, is cut at the nearest, and a note in "Notes" says so.
)")});

}  // namespace
}  // namespace jigsaw::tool
