// `jigsaw-project grid`: how a picture of a given size is cut at a size factor, or which factor
// a wanted range of piece counts gives, exactly as the player works it out.

#include <iostream>

#include "Command.h"
#include "GridOptions.h"
#include "Json.h"
#include "PlayDifficulty.h"
#include "ToolText.h"
#include "engine/PieceGeometry.h"

namespace jigsaw::tool {
namespace {

int32_t IntegerOption(const std::vector<std::string>& args, const std::string& flag) {
    std::string text = OptionValue(args, flag);
    if (text.empty()) throw EUsage(flag + " is required");
    long long value = ParseInteger(text, flag);
    if (value < INT32_MIN || value > INT32_MAX) throw EUsage(flag + " is out of range");
    return static_cast<int32_t>(value);
}

int RunGrid(const std::vector<std::string>& args) {
    const int32_t width = IntegerOption(args, "--width");
    const int32_t height = IntegerOption(args, "--height");
    if (width < 1 || height < 1) throw EUsage("the picture must be at least 1 x 1 pixels");
    std::vector<std::string> notes;
    TGridMetrics m = ParseGridChoice(args, width, height, notes);
    TJson out = TJson::Object();
    out.Set("Scale", static_cast<double>(m.Scale));
    out.Set("CellSize", m.CellSize);
    out.Set("TabSize", m.TabSize);
    out.Set("Cols", m.Cols);
    out.Set("Rows", m.Rows);
    out.Set("Zoom", ZoomHint(m).ZoomPercent);
    if (!notes.empty()) out.Set("Notes", NotesJson(notes));
    std::cout << out.Dump() << "\n";
    return 0;
}

const TRegisterCommand kGrid(
    {"grid", "grid --width W --height H (--scale S | --range MIN MAX)", RunGrid,
     TOOL_TRANSLATE_NOOP(
         "Tool", R"(Prints the grid a picture of width W and height H is cut into, exactly as the
player works it out: at a size factor S (4 Easy, 3 Normal, 2 Hard; cells are 15 x S pixels of
the picture fitted to a play area 640 pixels across), or at the factor the player fits to a
wanted range of piece counts (the first of 0.25, 0.5, ... giving at most MAX pieces). The
player cuts with factors from 0.25 to 77 only; a factor outside them gives the grid of the
nearest, and a note in "Notes" says so. "Zoom" is the player's zoom in percent that shows
the pieces (CellSize pixels at 100 %) at least 40 pixels across: 100 when they are already,
at most 800.
)")});

}  // namespace
}  // namespace jigsaw::tool
