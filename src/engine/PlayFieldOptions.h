#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/BevelPoly.h"
#include "engine/BoardCodes.h"
#include "engine/FrameCompositor.h"
#include "engine/PlayFieldSeams.h"
#include "graphics/Bitmap32.h"

namespace jigsaw {

// What the play field reads of an on-board button (a skin button record), in play-field
// pixels, and its command in the board numbering (TBoardButtonCommand).
struct TBoardButton {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Command = bcOpenGame;
};

// The settings a game sets on its play field; the play field reads them as it goes, so a
// change takes effect with the next press or frame.
struct TPlayFieldOptions {
    int32_t BackgroundStyle = bsTopLeft;
    bool ShowButtons = false;
    uint8_t JigsawMagnet = 5;
    // Frames are drawn at idle time while it is set; the play field sets it while something
    // is held or moved and clears it on release.
    bool DrawContinue = false;
    std::vector<TBoardButton> ButtonList;  // the project's buttons, read when ShowButtons
    bool TimeTrialMode = false;
    bool SilentPause = false;
    const TBevelPoly* BevelPoly = nullptr;  // not owned
    bool NoPieceRotation = false;
    bool NoPieceShadow = false;
    bool FlatPiece = false;
    TComposeMode ComposeMode = TComposeMode::cmChangedAreas;

    // The bevel pieces are drawn with, or none for flat pieces.
    [[nodiscard]] const TBevelPoly* Bevel() const { return FlatPiece ? nullptr : BevelPoly; }
};

using TPiecesEvent = std::function<void(TSender sender, int PiecesIndexX, int PiecesIndexY)>;
using TPiecesDraggedEvent =
    std::function<void(TSender sender, int PiecesIndexX, int PiecesIndexY, int X, int Y)>;
// The finished frame: Width x Height pixels, row by row from the top.
using TPiecesDrawEvent = std::function<void(TSender sender, const TColor32* backbuffer)>;
using TOnWin = std::function<void(TSender sender)>;
using TOnLose = std::function<void(TSender sender)>;
// The clock value by reference: a handler may change the clock.
using TOnTicks = std::function<void(TSender sender, int32_t& TickCounter)>;
using TNotifyEvent = std::function<void(TSender sender)>;

// What the play field tells its game. The win and lose handlers may destroy the play field;
// the play field raises them as the very last action of whatever routine raises them.
struct TPlayFieldEvents {
    TPiecesEvent OnPiecesClick;
    TPiecesEvent OnPiecesRotate;
    TPiecesDraggedEvent OnPiecesDrag;
    TPiecesEvent OnPiecesInRightPlace;
    TOnWin OnWin;
    TOnLose OnLose;
    TOnTicks OnTicks;
    // The on-board buttons' commands.
    TNotifyEvent DoAbout;
    TNotifyEvent DoSaveGame;
    TNotifyEvent DoOpenGame;
    TNotifyEvent DoHelpGame;
    TNotifyEvent DoExitGame;
    TNotifyEvent DoShowPicture;
};

}  // namespace jigsaw
