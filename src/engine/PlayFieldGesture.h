#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "graphics/Rect.h"

namespace jigsaw {

// A piece moved together with others; (DX, DY) is the offset of a reference point (usually
// the mouse) from the piece's top-left corner.
struct TSelectedPiece {
    int32_t Row = 0;
    int32_t Col = 0;
    int32_t DX = 0;
    int32_t DY = 0;
};
using TSelectedPieces = std::vector<TSelectedPiece>;

// What the mouse is doing between a press and its release. A press starts one gesture and a
// release (or a solve that takes over the board) ends it with one assignment of {}.
struct TNoGesture {};

// A loose piece held by the left button: on its own, dragged by the point where it was
// grabbed, or as one of the selection, which then moves with it.
struct TPieceDrag {
    TPoint Grab;                // the press's offset from the piece's top-left corner
    TSelectedPieces Selection;  // the selected pieces, when the piece held is one of them
    bool Moved = false;
};

// A joined group held by one of its pieces; the group itself is the play field's lifted group.
struct TGroupDrag {
    bool Moved = false;
};

// A band pulled over the board from a press on no piece. A right press makes no band: it
// (de)selects every piece at once, and the shell may open its menu on it.
struct TBandDrag {
    TPoint Start;
    TPoint End;
    bool Right = false;
    bool Moved = false;
};

// An on-board button armed by a press; its release runs the button's command.
struct TButtonPress {
    int Index = -1;  // into the play field's button list
};

using TGesture = std::variant<TNoGesture, TPieceDrag, TGroupDrag, TBandDrag, TButtonPress>;

}  // namespace jigsaw
