#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace jigsaw {

// The shell's commands by the numbers a project's scripts, menus and skin buttons store.
enum TCommand : uint32_t {
    cmOpenSavedGame = 1,
    cmSaveGame = 2,
    cmExit = 3,
    cmHelpContents = 4,
    cmAbout = 5,
    cmShowSolution = 6,
    cmAutoSolve = 7,
    cmSound = 8,
    cmSelectSkin = 9,
    cmOnePieceSolve = 10,
    cmOpenDocument = 11,
    cmNewGame = 12,
    cmUndo = 13,
    cmRedo = 14,
    cmEdgePieces = 15,
    cmEdgesOnly = 16,
    cmTidyUp = 17,
    cmTidyByColour = 18,
    cmGuidePicture = 19,
    cmZoomIn = 20,
    cmZoomOut = 21,
    cmZoomActual = 22,
    cmZoomFit = 23,
    cmControls = 24,
    cmTurnClockwise = 25,
    cmTurnAnticlockwise = 26,
};

// The play aids of the shell, numbered after its first eleven commands. Any project's menus,
// popup menu and skin buttons may run them by number; each also has a key of its own that works
// in every project, unless the project's own menus give that key to an item.
inline constexpr int32_t kFirstAidCommand = cmNewGame;
inline constexpr int32_t kLastAidCommand = cmTurnAnticlockwise;

struct TAidCommand {
    int32_t Number;
    // The keys in the toolkit's portable text form, "Ctrl+N"; a second one or none.
    std::string_view Key;
    std::string_view OtherKey;
    // The item's caption, and what it does in a few words for --help and the controls card.
    std::string_view Caption;
    std::string_view Description;
};

inline constexpr std::array<TAidCommand, 15> kAidCommands = {{
    {cmNewGame, "Ctrl+N", "", "New game", "give up this game and start another"},
    {cmUndo, "Ctrl+Z", "", "Undo", "take back the last move"},
    {cmRedo, "Ctrl+Shift+Z", "Ctrl+Y", "Redo", "make the move again"},
    {cmEdgePieces, "E", "", "Edge pieces", "gather the pieces with a straight side"},
    {cmEdgesOnly, "Shift+E", "", "Edges only", "show only the edge pieces, or all again"},
    {cmTidyUp, "T", "", "Tidy up", "lay the loose pieces out side by side"},
    {cmTidyByColour, "Shift+T", "", "Tidy up by colour", "lay them out with like colours together"},
    {cmGuidePicture, "G", "", "Guide picture", "show the picture faintly where it goes, or hide it"},
    {cmZoomIn, "Ctrl++", "Ctrl+=", "Zoom in", "look closer"},
    {cmZoomOut, "Ctrl+-", "", "Zoom out", "see more of the board"},
    {cmZoomActual, "Ctrl+0", "", "Actual size", "zoom to 100 %"},
    {cmZoomFit, "Ctrl+9", "", "Fit picture", "fit the solved picture to the window"},
    {cmControls, "F1", "", "Controls", "a card of the mouse and key controls"},
    {cmTurnClockwise, "R", "", "Turn clockwise", "turn the selection or the piece under the pointer"},
    {cmTurnAnticlockwise, "Shift+R", "", "Turn anticlockwise", "turn it the other way"},
}};

[[nodiscard]] constexpr const TAidCommand* AidCommand(int32_t number) noexcept {
    if (number < kFirstAidCommand || number > kLastAidCommand) return nullptr;
    return &kAidCommands[size_t(number - kFirstAidCommand)];
}

}  // namespace jigsaw
