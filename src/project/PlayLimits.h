#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "project/JigsawProject2.h"

namespace jigsaw {

// The limits the player applies when it sets a game up from a project, beyond those of loading
// it: kept here, without windows, so that the puzzle maker's tool applies the very same ones.

// The most buttons, clock displays or banner places one skin may show, and the most pixels
// their pictures may take together. Real skins have a handful of each; a damaged project that
// asks for more is refused ("Invalid data.") instead of filling the window with controls.
inline constexpr size_t kMostSkinControls = 1024;
inline constexpr int64_t kSkinPixelBudget = 64LL * 1024 * 1024;
// A clock display's background is its size and this border on each axis.
inline constexpr int32_t kClockDisplayBorder = 4;
// The picture orders a game knows: the player chooses, in sequence, at random.
inline constexpr uint8_t kPictureOrderCount = poRandom + 1;

// One limit a project breaks: the record, as the tool's manifest names it ("Skins[0].FieldWidth",
// "Buttons[2]"), and what is wrong with it.
struct TPlayLimitBreach {
    std::string Path;
    std::string Why;
    // What the player says when it meets the breach.
    std::string Message = "Invalid data.";
};

// The buttons of `skin` (each as often as the skin names it) and their pictures against the
// limits above; the first one past them, or nothing.
[[nodiscard]] std::optional<TPlayLimitBreach> SkinButtonsBreach(const TJigsawProject2& project,
                                                                const TSkinRec& skin);
// The same for the clock displays of `skin`.
[[nodiscard]] std::optional<TPlayLimitBreach> SkinClocksBreach(const TJigsawProject2& project,
                                                               const TSkinRec& skin);
// A play-field rectangle the window could not hold: a side beyond MaxBitmapSide, an area beyond
// MaxBitmapPixels, or a corner further than MaxBitmapSide from the skin's own.
[[nodiscard]] std::optional<TPlayLimitBreach> SkinFieldBreach(const TSkinRec& skin);

// Every limit a game set up from this project would break, checked the way the player meets
// them: the picture order of a project with several pictures; and for a skinned window, each skin
// it can be dressed in (a skinned skin): its picture's header, its buttons, its clock displays and
// its play-field rectangle. The first breach, or nothing.
[[nodiscard]] std::optional<TPlayLimitBreach> FirstPlayLimitBreach(const TJigsawProject2& project);

}  // namespace jigsaw
