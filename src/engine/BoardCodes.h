#pragma once

#include <cstdint>

namespace jigsaw {

// The codes a project stores for the play field to read. They are plain enums over the stored
// signed 32-bit numbers: a record may hold a number without a name here, and that number keeps
// whatever meaning (usually none) the reader gives unnamed codes.

// How a board picture is laid out on the board (a background record's style). Any other code
// lays out nothing.
enum TBackgroundStyle : int32_t {
    bsTopLeft = 0,
    bsCentered = 1,
    bsTiled = 2,
    bsStretched = 3,
};

// The command of a button the play field hit-tests itself, in its own numbering (the same
// records number their commands differently on a skin). Any other code does nothing.
enum TBoardButtonCommand : int32_t {
    bcOpenGame = 0,
    bcSaveGame = 1,
    bcExit = 2,
    bcAbout = 3,
    bcHelp = 4,
    bcShowPicture = 5,
};

}  // namespace jigsaw
