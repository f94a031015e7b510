#pragma once

#include <array>
#include <string_view>

namespace jigsaw {

// The game events to which a project binds sounds, by number.
enum TSoundEvent : int {
    seBackgroundMusic = 0,
    seOpenPuzzle = 1,
    seNewPuzzle = 2,
    seShowHideSolution = 3,
    seQuitGame = 4,
    sePlayerLose = 5,
    sePlayerWin = 6,
    sePiecesInRightPlace = 7,
    sePiecesRotated = 8,
    sePiecesClicked = 9,
};

inline constexpr int kSoundEventCount = 10;

// The names of the events, in event-number order.
inline constexpr std::array<std::string_view, kSoundEventCount> kSoundEventNames = {
    "Background Music", "Open Puzzle",   "New Puzzle", "Show/Hide Solution",
    "Quit game",        "Player lose",   "Player win", "Pieces in right place",
    "Pieces Rotated",   "Pieces Clicked"};

}  // namespace jigsaw
