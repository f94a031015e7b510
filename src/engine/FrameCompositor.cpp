/*
 * Updates a retained frame from a board layer and an ordered item list. Compose either draws
 * everything or marks tiles in FDirty from the difference between FLast and the new list, widens
 * the marks around the items they touch, copies the board there and redraws those items. FLast
 * then becomes the base of the next comparison, while FChanged gathers the altered area until
 * TakeChanged empties it.
 */
#include "engine/FrameCompositor.h"

#include <algorithm>

namespace jigsaw {

bool TComposeItem::SameLook(const TComposeItem& o) const noexcept {
    return Id == o.Id && X == o.X && Y == o.Y && State == o.State && AreaCount == o.AreaCount &&
           std::equal(Areas, Areas + AreaCount, o.Areas);
}

void TFrameCompositor::SetSize(int width, int height) {
    if (width == FFrame.Width() && height == FFrame.Height()) return;
    FFrame.SetSize(width, height);
    FFrame.SetDrawMode(dmOpaque);
    FDirty.Reset(FFrame.Width(), FFrame.Height());
    FValid = false;
    FChanged = FFrame.BoundsRect();
}

void TFrameCompositor::FrameReplaced() noexcept {
    FValid = false;
    FChanged = FFrame.BoundsRect();
}

void TFrameCompositor::AddChanged(const TRect& r) noexcept {
    if (r.Empty()) return;
    FChanged = FChanged.Empty()
                   ? r
                   : TRect{std::min(FChanged.Left, r.Left), std::min(FChanged.Top, r.Top),
                           std::max(FChanged.Right, r.Right), std::max(FChanged.Bottom, r.Bottom)};
}

TRect TFrameCompositor::TakeChanged() noexcept {
    const TRect changed = FChanged;
    FChanged = {};
    return changed;
}

bool TFrameCompositor::Mark(const TComposeItem& item) {
    bool added = false;
    // The call stands before the || so that an area is still marked after an earlier one has added
    // a tile.
    for (const TRect& r : item.AreaList()) added = FDirty.Mark(r) || added;
    return added;
}

void TFrameCompositor::Compose(const TBitmap32& board, std::span<const TComposeItem> items,
                               const TDrawItem& draw, TComposeMode mode) {
    // FLast describes the frame's pixels only while FValid holds; without it there is nothing to
    // compare against.
    const bool whole = mode == TComposeMode::cmWholeFrame || !FValid ||
                       board.Width() != FFrame.Width() || board.Height() != FFrame.Height();
    if (whole) {
        FFrame.Draw(0, 0, board);
        for (const TComposeItem& item : items) draw(FFrame, item);
        FChanged = FFrame.BoundsRect();
        FLast.assign(items.begin(), items.end());
        FValid = true;
        return;
    }

    FDirty.Reset(FFrame.Width(), FFrame.Height());
    // The same list in the same order: only the items that changed mark their old and new
    // areas. Any other list marks every item of both, since what lies under what has changed.
    const bool sameItems =
        items.size() == FLast.size() &&
        std::equal(items.begin(), items.end(), FLast.begin(),
                   [](const TComposeItem& a, const TComposeItem& b) { return a.Id == b.Id; });
    if (!sameItems) {
        for (const TComposeItem& item : FLast) (void)Mark(item);
        for (const TComposeItem& item : items) (void)Mark(item);
    } else {
        for (size_t i = 0; i < items.size(); ++i)
            if (!items[i].SameLook(FLast[i])) {
                (void)Mark(FLast[i]);
                (void)Mark(items[i]);
            }
    }
    // A different list can still mark nothing when its items lie outside the frame; FLast is
    // renewed all the same.
    if (FDirty.Empty()) {
        FLast.assign(items.begin(), items.end());
        return;
    }

    // Every item touching the marked area is drawn again, whole, so its whole area must be
    // copied afresh too; repeat until nothing more is added.
    FRedraw.assign(items.size(), 0);
    // If an item spans tiles 1 and 2 and only tile 1 is marked, tile 2 gets marked too, and that
    // may reach an item already passed over, hence another pass. Marks are only ever added, so a
    // pass that adds none must come.
    for (bool grown = true; grown;) {
        grown = false;
        for (size_t i = 0; i < items.size(); ++i) {
            if (FRedraw[i]) continue;
            const std::span<const TRect> areas = items[i].AreaList();
            if (std::none_of(areas.begin(), areas.end(),
                             [this](const TRect& r) { return FDirty.Intersects(r); }))
                continue;
            FRedraw[i] = 1;
            grown = Mark(items[i]) || grown;
        }
    }

    // The board goes down before any item, and the items follow in list order, so overlaps stack
    // as in a whole draw.
    FDirty.ForEachRun([&](const TRect& r) { FFrame.Draw(r.Left, r.Top, r, board); });
    for (size_t i = 0; i < items.size(); ++i)
        if (FRedraw[i]) draw(FFrame, items[i]);
    AddChanged(FDirty.Bounds());
    FLast.assign(items.begin(), items.end());
}

}  // namespace jigsaw
