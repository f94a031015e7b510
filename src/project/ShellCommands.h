#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace jigsaw {

// The play aids of the shell, numbered after its first eleven commands. Any project's menus,
// popup menu and skin buttons may run them by number; each also has a key of its own that works
// in every project, unless the project's own menus give that key to an item.
inline constexpr int32_t kFirstAidCommand = 12;
inline constexpr int32_t kLastAidCommand = 26;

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
    {12, "Ctrl+N", "", "New game", "give up this game and start another"},
    {13, "Ctrl+Z", "", "Undo", "take back the last move"},
    {14, "Ctrl+Shift+Z", "Ctrl+Y", "Redo", "make the move again"},
    {15, "E", "", "Edge pieces", "gather the pieces with a straight side"},
    {16, "Shift+E", "", "Edges only", "show only the edge pieces, or all again"},
    {17, "T", "", "Tidy up", "lay the loose pieces out side by side"},
    {18, "Shift+T", "", "Tidy up by colour", "lay them out with like colours together"},
    {19, "G", "", "Guide picture", "show the picture faintly where it goes, or hide it"},
    {20, "Ctrl++", "Ctrl+=", "Zoom in", "look closer"},
    {21, "Ctrl+-", "", "Zoom out", "see more of the board"},
    {22, "Ctrl+0", "", "Actual size", "zoom to 100 %"},
    {23, "Ctrl+9", "", "Fit picture", "fit the solved picture to the window"},
    {24, "F1", "", "Controls", "a card of the mouse and key controls"},
    {25, "R", "", "Turn clockwise", "turn the selection or the piece under the pointer"},
    {26, "Shift+R", "", "Turn anticlockwise", "turn it the other way"},
}};

[[nodiscard]] constexpr const TAidCommand* AidCommand(int32_t number) noexcept {
    if (number < kFirstAidCommand || number > kLastAidCommand) return nullptr;
    return &kAidCommands[size_t(number - kFirstAidCommand)];
}

}  // namespace jigsaw
