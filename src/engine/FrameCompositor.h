#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/DirtyTiles.h"
#include "graphics/Bitmap32.h"
#include "graphics/Rect.h"

namespace jigsaw {

// How a frame is composed: only the areas that changed since the last frame, or the whole
// frame from the board layer. Both give the same pixels; the second is the plain reference.
enum class TComposeMode : uint8_t { cmChangedAreas, cmWholeFrame };

// One thing drawn over the board layer in a frame, described by what it is, what its pixels
// depend on, and the areas it may touch. Two items with the same identity, place, state and
// areas draw the same pixels.
struct TComposeItem {
    static constexpr int kMaxAreas = 4;

    // What the item is, in the caller's terms.
    uint64_t Id = 0;
    // Where it lies and anything else its pixels depend on (a turn, a transparency).
    int32_t X = 0;
    int32_t Y = 0;
    uint32_t State = 0;
    // Every pixel the item draws lies in these rectangles; parts outside the frame are ignored.
    uint8_t AreaCount = 0;
    TRect Areas[kMaxAreas];

    [[nodiscard]] std::span<const TRect> AreaList() const noexcept { return {Areas, AreaCount}; }
    [[nodiscard]] bool SameLook(const TComposeItem& o) const noexcept;
};

// Keeps the frame on show: a board layer with a short list of items drawn over it, in list
// order. It knows nothing of what the items are; the caller describes them and draws each one
// when asked. The frame holds the last composition, so a new one needs only the areas where an
// item appeared, disappeared or changed, grown until no item drawn there reaches outside:
// those areas are copied from the board layer and the items touching them drawn again, in
// order, every other pixel being already right.
class TFrameCompositor {
  public:
    // Draws one item onto the frame; it must touch nothing outside the item's areas.
    using TDrawItem = std::function<void(TBitmap32& frame, const TComposeItem& item)>;

    // Gives the frame a size; a new size holds no composition yet, so the next frame is drawn
    // whole.
    void SetSize(int width, int height);
    [[nodiscard]] TBitmap32& Frame() noexcept { return FFrame; }
    [[nodiscard]] const TBitmap32& Frame() const noexcept { return FFrame; }

    // The board layer, or how items of an unchanged description look, has changed: the next
    // frame is drawn whole.
    void Invalidate() noexcept { FValid = false; }
    // The caller drew the frame itself: all of it counts as changed, and the next frame is
    // drawn whole.
    void FrameReplaced() noexcept;

    // Composes the board with the items over it. The whole frame is drawn in cmWholeFrame, after
    // Invalidate or a new size, and when the board's size is not the frame's.
    void Compose(const TBitmap32& board, std::span<const TComposeItem> items, const TDrawItem& draw,
                 TComposeMode mode = TComposeMode::cmChangedAreas);

    // The part of the frame that may differ from when TakeChanged was last called, which it
    // forgets; every pixel outside it is as it was then.
    [[nodiscard]] TRect TakeChanged() noexcept;

  private:
    [[nodiscard]] bool Mark(const TComposeItem& item);
    void AddChanged(const TRect& r) noexcept;

    TBitmap32 FFrame;
    bool FValid = false;
    std::vector<TComposeItem> FLast;  // the items drawn in the frame, valid while FValid
    TDirtyTiles FDirty;
    std::vector<uint8_t> FRedraw;
    TRect FChanged;
};

}  // namespace jigsaw
