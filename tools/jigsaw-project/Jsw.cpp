// `jigsaw-project jsw`: what a saved game holds.

#include <iostream>

#include "Command.h"
#include "Json.h"
#include "TextEncoding.h"
#include "ToolText.h"
#include "persist/JigsawFile.h"

namespace jigsaw::tool {
namespace {

// Keys print in the order of these calls, since a TJson object keeps insertion order; moving a
// line here moves it in the output too.
TJson PieceJson(const TPieceState& s) {
    TJson p = TJson::Object();
    p.Set("EdgeLeft", s.EdgeLeft);
    p.Set("EdgeTop", s.EdgeTop);
    p.Set("EdgeRight", s.EdgeRight);
    p.Set("EdgeBottom", s.EdgeBottom);
    p.Set("X", s.X);
    p.Set("Y", s.Y);
    p.Set("HomeX", s.HomeX);
    p.Set("HomeY", s.HomeY);
    p.Set("StartX", s.StartX);
    p.Set("StartY", s.StartY);
    p.Set("Width", s.Width);
    p.Set("Height", s.Height);
    p.Set("Rotation", s.Rotation);
    p.Set("StartRotation", s.StartRotation);
    p.Set("Placed", s.Placed);
    return p;
}

int RunJsw(const std::vector<std::string>& args) {
    if (args.size() != 1) throw EUsage("give one FILE");
    TJigsawFile file;
    try {
        file.LoadFromFile(args[0]);
    } catch (const EJigsawFileError& e) {
        // The player's one word, then what failed and where, on a line of its own.
        if (e.Detail().empty()) throw;
        throw Exception(e.Message() + "\n" + e.Detail());
    }
    TJson out = TJson::Object();
    out.Set("Version", file.Version);
    out.Set("PiecesX", file.PiecesX);
    out.Set("PiecesY", file.PiecesY);
    out.Set("Difficulty", static_cast<double>(file.Difficulty));
    out.Set("Ticks", file.Ticks);
    out.Set("AppPath", TextToUtf8(file.AppPath));
    out.Set("ImageID", file.ImageID);
    TJson pieces = TJson::Array();
    for (const TPieceState& s : file.ArrayData) pieces.Push(PieceJson(s));
    out.Set("Pieces", std::move(pieces));
    out.Set("BitmapWidth", file.Bitmap.Width());
    out.Set("BitmapHeight", file.Bitmap.Height());
    std::cout << out.Dump() << "\n";
    return 0;
}

const TRegisterCommand kJsw(
    {"jsw", "jsw FILE", RunJsw,
     TOOL_TRANSLATE_NOOP(
         "Tool", R"(Prints what a saved game (.jsw) holds: its version, grid, difficulty, clock, the
identifier of its picture and every piece's state. A file that cannot be read fails with the
player's "Error" and, on a second line, what failed and where.
)")});

}  // namespace
}  // namespace jigsaw::tool
